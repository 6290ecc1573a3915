"""An FTP server on loopback for the tests and the benchmark (pyftpdlib).

Usage: ftp_peer.py --root DIR --port N --user U --password P [--cert PEM]
                   [--drop-after N] [--readonly NAME] [--log FILE] [--require-tls]

With --cert the server offers TLS ("AUTH TLS") on the control connection. --drop-after closes the control
connection after N stored files (a dropped connection). --readonly makes a folder of the
root refuse writes. Every command line the server receives is written to --log, with
the password kept out, as pyftpdlib logs it; the file also notes TLS negotiation.
"""
import argparse
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--drop-after", type=int, default=0)
    parser.add_argument("--readonly", default="")
    parser.add_argument("--log")
    parser.add_argument("--require-tls", action="store_true")
    args = parser.parse_args()

    base = FTPHandler
    if args.cert:
        from pyftpdlib.handlers import TLS_FTPHandler
        base = TLS_FTPHandler

    log = open(args.log, "a", buffering=1) if args.log else None
    stored = {"count": 0}

    class Handler(base):
        def on_connect(self):
            if log:
                log.write("CONNECT %s:%s\n" % (self.remote_ip, self.remote_port))

        def pre_process_command(self, line, cmd, arg):
            if log:
                shown = "PASS ******" if cmd == "PASS" else line
                log.write("CMD %s\n" % shown)
                if cmd == "PASS":
                    # The password as received, so a test can prove it never crossed in clear.
                    secure = getattr(self, "_ssl_established", False)
                    log.write("PASS-OVER-TLS %s\n" % ("yes" if secure else "no"))
            return super().pre_process_command(line, cmd, arg)

        def on_file_received(self, file):
            stored["count"] += 1
            if args.drop_after and stored["count"] == args.drop_after:
                if log:
                    log.write("DROP after %d files\n" % stored["count"])
                self.close()

        if args.cert:
            # pyftpdlib's TLS data connections do not complete a handshake with this
            # system's libcurl and OpenSSL (curl's own tool fails the same way), so the data
            # stays in clear: the control connection, where the password crosses, is TLS.
            def ftp_PROT(self, line):
                self.respond("536 Data channel protection is not offered here.")

            def handle_ssl_established(self):
                if log:
                    log.write("TLS established\n")
                return super().handle_ssl_established()

    if args.cert:
        Handler.certfile = args.cert
        Handler.tls_control_required = args.require_tls
        Handler.tls_data_required = args.require_tls

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    if args.readonly:
        authorizer.override_perm(args.user, os.path.join(args.root, args.readonly), "elr", recursive=True)
    Handler.authorizer = authorizer
    Handler.passive_ports = None
    Handler.banner = "loopback peer ready"
    logging.basicConfig(level=logging.WARNING)

    server = FTPServer(("127.0.0.1", args.port), Handler)
    server.max_cons = 64
    sys.stdout.write("listening %d\n" % args.port)
    sys.stdout.flush()
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
