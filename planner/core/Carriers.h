#pragma once

#include <QList>
#include <QString>

namespace dayloom {

// Mobile carriers and the e-mail gateways that turn a message into a text message.
namespace Carriers {

struct Carrier
{
    QString name;   // as the settings list shows it
    QString domain; // digits + "@" + domain reaches the phone
};

// In the order the settings list shows them.
const QList<Carrier>& all();

// The phone number without "-" + "@" + the carrier's gateway.
QString recipientFor(const QString& phone, const Carrier& carrier);
// "Eg." + a sample address for the carrier.
QString sampleFor(const Carrier& carrier);

} // namespace Carriers

} // namespace dayloom
