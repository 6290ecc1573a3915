#pragma once

#include <QDialog>

class QLineEdit;

namespace dayloom {

// Asks for the name of a new topic: headline "New Plan", a hint, the name field.
class TAddTopic : public QDialog
{
    Q_OBJECT

public:
    explicit TAddTopic(QWidget* parent = nullptr);
    QLineEdit* nameEdit() const { return m_name; }
    QString topicName() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_name;
};

} // namespace dayloom
