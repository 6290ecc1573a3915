#pragma once

#include <QDialog>

class QLabel;

namespace tidewell {

// A confirmation with a heading, a text and "OK" / "Cancel".
class TfrmDialog : public QDialog
{
    Q_OBJECT
public:
    TfrmDialog(const QString& caption, const QString& heading, const QString& text, QWidget* parent = nullptr);

    QLabel* lblHeading;
    QLabel* lblText;
};

} // namespace tidewell
