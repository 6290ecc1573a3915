/*
 * Holds a fixed table of mobile carriers, each a display name paired with the mail domain of its
 * text-message gateway, and builds addresses from it. all() returns the one shared list.
 * recipientFor and sampleFor join a phone number or a sample number to an entry's domain with '@'.
 * The address is only built as a string; nothing here checks it against the network or the
 * carrier.
 */
#include "planner/core/Carriers.h"

namespace dayloom {
namespace Carriers {

// The list is built on the first call and then returned by reference for the life of the program,
// and C++ makes that first initialisation thread-safe. Domains are not unique: several names share
// one gateway, so an entry is picked by its position or name, never looked up by domain. Every
// name but the last ends in a space that is part of the stored text, so comparing names needs that
// space too.
const QList<Carrier>& all()
{
    // clang-format off
    static const QList<Carrier> list = {
        {QStringLiteral("Alltel "), QStringLiteral("message.alltel.com")},
        {QStringLiteral("AT&T "), QStringLiteral("txt.att.net")},
        {QStringLiteral("Boost Mobile "), QStringLiteral("myboostmobile.com")},
        {QStringLiteral("Nextel "), QStringLiteral("messaging.nextel.com")},
        {QStringLiteral("Sprint PCS "), QStringLiteral("messaging.sprintpcs.com")},
        {QStringLiteral("T-Mobile "), QStringLiteral("tmomail.net")},
        {QStringLiteral("US Cellular "), QStringLiteral("email.uscc.net")},
        {QStringLiteral("Verizon "), QStringLiteral("vtext.com")},
        {QStringLiteral("Virgin Mobile USA "), QStringLiteral("vmobl.com")},
        {QStringLiteral("7-11 Speakout (USA GSM) "), QStringLiteral("cingularme.com")},
        {QStringLiteral("Airtel (Karnataka, India) "), QStringLiteral("airtelkk.com")},
        {QStringLiteral("Airtel Wireless (Montana, USA) "), QStringLiteral("sms.airtelmontana.com")},
        {QStringLiteral("Alaska Communications Systems "), QStringLiteral("msg.acsalaska.com")},
        {QStringLiteral("Aql "), QStringLiteral("text.aql.com")},
        {QStringLiteral("AT&T Enterprise Paging "), QStringLiteral("page.att.net")},
        {QStringLiteral("BigRedGiant Mobile Solutions "), QStringLiteral("tachyonsms.co.uk")},
        {QStringLiteral("Bell Mobility & Solo Mobile (Canada) "), QStringLiteral("txt.bell.ca")},
        {QStringLiteral("BPL Mobile (Mumbai, India) "), QStringLiteral("bplmobile.com")},
        {QStringLiteral("Cellular One (Dobson) "), QStringLiteral("mobile.celloneusa.com")},
        {QStringLiteral("Cingular (Postpaid) "), QStringLiteral("cingularme.com")},
        {QStringLiteral("Centennial Wireless "), QStringLiteral("cwemail.com")},
        {QStringLiteral("Cingular (GoPhone prepaid) "), QStringLiteral("cingularme.com")},
        {QStringLiteral("Claro (Brasil) "), QStringLiteral("clarotorpedo.com.br")},
        {QStringLiteral("Claro (Nicaragua) "), QStringLiteral("ideasclaro-ca.com")},
        {QStringLiteral("Comcel "), QStringLiteral("comcel.com.co")},
        {QStringLiteral("Cricket "), QStringLiteral("sms.mycricket.com")},
        {QStringLiteral("CTI "), QStringLiteral("sms.ctimovil.com.ar")},
        {QStringLiteral("Emtel (Mauritius "), QStringLiteral("emtelworld.net")},
        {QStringLiteral("Fido (Canada) "), QStringLiteral("fido.ca")},
        {QStringLiteral("General Communications Inc. "), QStringLiteral("msg.gci.net")},
        {QStringLiteral("Globalstar (satellite) "), QStringLiteral("msg.globalstarusa.com")},
        {QStringLiteral("Helio "), QStringLiteral("myhelio.com")},
        {QStringLiteral("Illinois Valley "), QStringLiteral("ivctext.com")},
        {QStringLiteral("Iridium (satellite) "), QStringLiteral("msg.iridium.com")},
        {QStringLiteral("Iusacell "), QStringLiteral("rek2.com.mx")},
        {QStringLiteral("i wireless "), QStringLiteral("iwspcs.net")},
        {QStringLiteral("Koodo Mobile (Canada) "), QStringLiteral("msg.koodomobile.com")},
        {QStringLiteral("LMT (Latvia) "), QStringLiteral("sms.lmt.lv")},
        {QStringLiteral("Meteor (Ireland) "), QStringLiteral("sms.mymeteor.ie")},
        {QStringLiteral("Mero Mobile (Nepal) "), QStringLiteral("sms.spicenepal.com")},
        {QStringLiteral("MetroPCS "), QStringLiteral("mymetropcs.com")},
        {QStringLiteral("Movicom (Argentina) "), QStringLiteral("movimensaje.com.ar")},
        {QStringLiteral("Mobitel (Sri Lanka) "), QStringLiteral("sms.mobitel.lk")},
        {QStringLiteral("Movistar (Colombia) "), QStringLiteral("movistar.com.co")},
        {QStringLiteral("MTN (South Africa) "), QStringLiteral("sms.co.za")},
        {QStringLiteral("MTS (Canada) "), QStringLiteral("text.mtsmobility.com")},
        {QStringLiteral("Nextel (United States) "), QStringLiteral("messaging.nextel.com")},
        {QStringLiteral("Nextel (Argentina) "), QStringLiteral("nextel.net.ar")},
        {QStringLiteral("Orange Polska (Poland) "), QStringLiteral("orange.pl")},
        {QStringLiteral("Personal (Argentina) "), QStringLiteral("alertas.personal.com.ar")},
        {QStringLiteral("Plus GSM (Poland) "), QStringLiteral("text.plusgsm.pl")},
        {QStringLiteral("President\u2019s Choice (Canada) "), QStringLiteral("txt.bell.ca")},
        {QStringLiteral("Qwest "), QStringLiteral("qwestmp.com")},
        {QStringLiteral("Rogers (Canada) "), QStringLiteral("pcs.rogers.com")},
        {QStringLiteral("SL Interactive (Australia) "), QStringLiteral("slinteractive.com.au")},
        {QStringLiteral("Sasktel (Canada) "), QStringLiteral("sms.sasktel.com")},
        {QStringLiteral("Setar Mobile email (Aruba) "), QStringLiteral("mas.aw")},
        {QStringLiteral("Suncom "), QStringLiteral("tms.suncom.com")},
        {QStringLiteral("T-Mobile (Austria) "), QStringLiteral("sms.t-mobile.at")},
        {QStringLiteral("T-Mobile (UK) "), QStringLiteral("t-mobile.uk.net")},
        {QStringLiteral("Telus Mobility (Canada) "), QStringLiteral("msg.telus.com")},
        {QStringLiteral("Thumb Cellular "), QStringLiteral("sms.thumbcellular.com")},
        {QStringLiteral("Tigo (Formerly Ola) "), QStringLiteral("sms.tigo.com.co")},
        {QStringLiteral("Tracfone (prepaid) "), QStringLiteral("mmst5.tracfone.com")},
        {QStringLiteral("Unicel "), QStringLiteral("utext.com")},
        {QStringLiteral("Virgin Mobile (Canada) "), QStringLiteral("vmobile.ca")},
        {QStringLiteral("Vodacom (South Africa) "), QStringLiteral("voda.co.za")},
        {QStringLiteral("Vodafone (Italy) "), QStringLiteral("sms.vodafone.it")},
        {QStringLiteral("YCC "), QStringLiteral("sms.ycc.ru")},
        {QStringLiteral("MobiPCS (Hawaii only)"), QStringLiteral("mobipcs.net")},
    };
    // clang-format on
    return list;
}

QString recipientFor(const QString& phone, const Carrier& carrier)
{
    // Only the ends are trimmed; spaces, dots or brackets inside the number stay as typed and end
    // up in the address.
    QString digits = phone.trimmed();
    // E.g. " 555-123-4567 " becomes "5551234567" before the domain is added.
    digits.remove(u'-');
    // An empty phone yields just "@" followed by the domain, since no digits are checked or
    // required.
    return digits + u'@' + carrier.domain;
}

QString sampleFor(const Carrier& carrier)
{
    // The sample number is fixed text shared by all carriers; only the domain after "@" changes.
    return QStringLiteral("Eg.1234567890@") + carrier.domain;
}

} // namespace Carriers
} // namespace dayloom
