#pragma once

#include <QDialog>

namespace tidewell {

// "Edit / Preview ": the journal's introduction text in a coloured editor and the file
// itself in a browser. It keeps no changes: the text is edited in the file itself.
class IntroWindow : public QDialog
{
    Q_OBJECT
public:
    IntroWindow(const QString& introPath, QWidget* parent = nullptr);
};

} // namespace tidewell
