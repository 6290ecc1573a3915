/*
 * Sends a list by mail through TEmail, after checking that the context is ready and the mail
 * settings are filled in. A body over TEmail::LargeBodyBytes needs the user's consent, unless
 * quiet is set. Each started send creates a TEmail owned by this object and raises m_sending. When
 * that mail's finished signal arrives, the handler logs the result and shows a dialog unless
 * quiet. It then calls done and emits idle once no send is left in flight. A false return always
 * means no TEmail was created and done will never run.
 */
#include "planner/ui/ListMailer.h"

#include "planner/core/PlannerContext.h"
#include "platform/Dialogs.h"

using namespace platform;

namespace dayloom {

ListMailer::ListMailer(PlannerContext& context, std::function<void()> openEmailSettings, QObject* parent)
    : QObject(parent), m_context(context), m_openEmailSettings(std::move(openEmailSettings))
{
}

bool ListMailer::send(TEmail::Sender sender, const QString& subject, const QString& text, Done done, bool quiet)
{
    // A context that is not ready gives false with no log line and no dialog.
    if (!m_context.isReady())
        return false;
    const TConfig& config = m_context.config();
    // Missing settings are always logged. Quiet only suppresses the dialog and the settings
    // callback, which may be empty.
    if (!TEmail::settingsReady(config, sender)) {
        m_context.log().error(QStringLiteral("TEmail: ") + TEmail::notSetMessage());
        if (!quiet) {
            Dialogs::instance().info(TEmail::notSetMessage());
            if (m_openEmailSettings)
                m_openEmailSettings();
        }
        return false;
    }
    // Only bodies above the limit get a size. For example, 3,250,000 bytes / 1,048,576 is 3.099,
    // shown as "3.1" MB.
    const qsizetype bytes = TEmail::bodyBytes(text);
    if (bytes > TEmail::LargeBodyBytes) {
        const QString size = QString::number(double(bytes) / (1024 * 1024), 'f', 1);
        // Quiet sends go ahead regardless of size, leaving only a log line.
        if (quiet) {
            m_context.log().info(QStringLiteral("TEmail: \"") + subject + QStringLiteral("\" is ") + size +
                                 QStringLiteral(" MB; sent without asking"));
        } else if (Dialogs::instance().question(
                       QString(), QStringLiteral("This list is %1 MB, more than many mail servers and phones take. "
                                                 "Send it anyway?")
                                      .arg(size)) != Dialogs::Yes) {
            // Any answer but Yes cancels. The false return means done is never called.
            m_context.log().info(QStringLiteral("TEmail: \"") + subject + QStringLiteral("\" not sent, ") + size +
                                 QStringLiteral(" MB"));
            return false;
        }
    }
    // Parenting the mail to this object ties its lifetime to the mailer. The handler releases it
    // after its answer.
    auto* mail = new TEmail(TEmail::serverFor(config, m_context.installDir()), this);
    // Counted before sending, so idle fires only after every started mail has answered.
    ++m_sending;
    // The host appears only in the success log line.
    const QString host = config.smtpCustom ? config.smtpHost : QStringLiteral("the planner's mail service");
    // Subject, done and host are captured by value because the caller's arguments may be gone when
    // the server answers.
    connect(mail, &TEmail::finished, this, [this, mail, done, quiet, subject, host](const MailResult& result) {
        // deleteLater rather than delete, because this code runs inside the mail's own signal.
        mail->deleteLater();
        --m_sending;
        if (result.sent) {
            m_context.log().info(QStringLiteral("TEmail: sent \"") + subject + QStringLiteral("\" through ") + host);
            // Skipped recipients are reported even though the mail was sent to the rest.
            if (!result.skipped.isEmpty()) {
                const QString skipped = QStringLiteral("Not sent to these, which are not e-mail addresses: ") +
                                        result.skipped.join(QStringLiteral(", "));
                m_context.log().error(QStringLiteral("TEmail: ") + skipped);
                if (!quiet)
                    Dialogs::instance().message(Dialogs::Warning, QString(), skipped);
            }
        } else {
            m_context.log().error(QStringLiteral("TEmail: ") + result.message);
            if (!quiet)
                Dialogs::instance().error(result.message);
        }
        // done runs after any dialog has been shown. With a modal dialog, done waits until the
        // user closes it.
        if (done)
            done(result);
        if (m_sending == 0)
            emit idle();
    });
    // The handler is connected before send starts, so an answer emitted during send itself is
    // still caught. Recipients come from config.shopList.
    mail->send(config.shopList, subject, text);
    return true;
}

} // namespace dayloom
