"""An SMTP server on loopback for integration tests (aiosmtpd).

Offers STARTTLS with the given certificate unless --no-starttls, may require a login and
may refuse recipients or the message. Every accepted message is written to --dir as
<n>.json (envelope, decoded subject and HTML body). Prints READY once it listens and
stops when its standard input closes.
"""
import argparse
import email
import email.policy
import json
import os
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


class Handler:
    def __init__(self, folder, refuse_data):
        self.folder = folder
        self.refuse_data = refuse_data
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.split("@")[0].startswith("refused"):
            return "550 5.1.1 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.refuse_data:
            return "554 5.6.0 Message refused by the test server"
        msg = email.message_from_bytes(envelope.content, policy=email.policy.default)
        html = ""
        for part in msg.walk():
            if part.get_content_type() == "text/html":
                html = part.get_content()
        self.count += 1
        record = {
            "from": envelope.mail_from,
            "to": envelope.rcpt_tos,
            "subject": str(msg["subject"] or ""),
            "header_from": str(msg["from"] or ""),
            "header_to": str(msg["to"] or ""),
            "html": html,
            "content_type": msg.get_content_type(),
            "parts": sum(1 for _ in msg.walk()),
            "message_id": str(msg["message-id"] or ""),
            "date": str(msg["date"] or ""),
            "tls": session.ssl is not None,
            "authenticated": bool(getattr(session, "authenticated", False)),
        }
        path = os.path.join(self.folder, "%d.json" % self.count)
        with open(path + ".part", "w", encoding="utf-8") as f:
            json.dump(record, f)
        os.replace(path + ".part", path)
        return "250 Message accepted for delivery"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--port", type=int, required=True)
    ap.add_argument("--dir", required=True)
    ap.add_argument("--cert")
    ap.add_argument("--key")
    ap.add_argument("--no-starttls", action="store_true")
    ap.add_argument("--refuse-data", action="store_true")
    ap.add_argument("--login", help="user:password the server accepts")
    args = ap.parse_args()

    params = {}
    if not args.no_starttls:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
        params["tls_context"] = context
        params["require_starttls"] = True
    if args.login:
        user, password = args.login.encode().split(b":", 1)

        def check(server, session, envelope, mechanism, auth_data):
            ok = auth_data.login == user and auth_data.password == password
            # handled=False: the server itself answers a refusal ("535 ...").
            return AuthResult(success=ok, handled=False)

        params["authenticator"] = check
        params["auth_required"] = True
        params["auth_require_tls"] = not args.no_starttls

    controller = Controller(Handler(args.dir, args.refuse_data), hostname="127.0.0.1", port=args.port, **params)
    controller.start()
    print("READY", flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
