#pragma once

#include "planner/core/TEmail.h"

#include <QObject>
#include <QString>

#include <functional>

namespace dayloom {

class PlannerContext;

// Sends lists for the window: checks the settings first (else says what is missing and
// opens the "Email && SMS" tab), sends off the window thread, and reports a failure as one.
class ListMailer : public QObject
{
    Q_OBJECT

public:
    using Done = std::function<void(const MailResult& result)>;
    ListMailer(PlannerContext& context, std::function<void()> openEmailSettings, QObject* parent = nullptr);

    // False when nothing was started (settings not set). done runs after the server answered,
    // sent or not; failures are shown (or only logged when quiet) before it runs.
    bool send(TEmail::Sender sender, const QString& subject, const QString& text, Done done = {}, bool quiet = false);
    int sending() const { return m_sending; }

signals:
    void idle();

private:
    PlannerContext& m_context;
    std::function<void()> m_openEmailSettings;
    int m_sending = 0;
};

} // namespace dayloom
