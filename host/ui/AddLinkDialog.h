#pragma once

#include <QDialog>

class QLineEdit;

namespace tidewell {

// "Add Link": an address and a description for the journal's link tag.
class AddLinkDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AddLinkDialog(QWidget* parent = nullptr);

    QString address() const;
    QString description() const;

private:
    QLineEdit* m_address;
    QLineEdit* m_description;
};

} // namespace tidewell
