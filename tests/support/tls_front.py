#!/usr/bin/env python3
"""A TLS server for the network tests.

It accepts TLS on 127.0.0.1:PORT with the given certificate and relays the
plain bytes of each connection to a server on 127.0.0.1:BACKEND (the scripted
servers of the tests), so that any scripted answer can be served over TLS.
The server name each client asks for (SNI) is appended to the NAMES file, an
empty line when it names none. When the backend closes, the client gets the
closing alert, or with --unclean only the TCP close. Ends on SIGTERM.
"""
import argparse
import os
import select
import socket
import ssl
import threading

WAIT = 30   # seconds any one wait of a connection may take


def relay(tls, back, unclean):
    while True:
        if tls.pending():
            ready = [tls]
        else:
            ready, _, _ = select.select([tls, back], [], [], WAIT)
            if not ready:
                return
        if tls in ready:
            data = tls.recv(65536)
            if not data:
                return
            back.sendall(data)
        if back in ready:
            data = back.recv(65536)
            if data:
                tls.sendall(data)
                continue
            if unclean:
                # The TCP close alone, below the TLS layer.
                socket.socket.shutdown(tls, socket.SHUT_RDWR)
            else:
                tls.unwrap()
            return


def serve(conn, context, options):
    try:
        conn.settimeout(WAIT)
        tls = context.wrap_socket(conn, server_side=True)
    except (OSError, ssl.SSLError):
        conn.close()
        return
    try:
        with socket.create_connection(("127.0.0.1", options.backend), timeout=WAIT) as back:
            relay(tls, back, options.unclean)
    except (OSError, ssl.SSLError):
        pass
    finally:
        tls.close()


def main():
    parser = argparse.ArgumentParser()
    # Port 0: the system chooses a free one, written to --port-file once it
    # listens (a port chosen beforehand could be taken in between).
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--port-file")
    parser.add_argument("--backend", type=int, required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--names", required=True)
    parser.add_argument("--unclean", action="store_true")
    options = parser.parse_args()

    lock = threading.Lock()

    def asked_name(sslobj, name, context):
        with lock, open(options.names, "a") as names:
            names.write((name or "") + "\n")

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(options.cert, options.key)
    context.sni_callback = asked_name

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", options.port))
    listener.listen(16)
    if options.port_file:
        with open(options.port_file + ".new", "w") as port_file:
            port_file.write(str(listener.getsockname()[1]))
        os.replace(options.port_file + ".new", options.port_file)
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn, context, options), daemon=True).start()


if __name__ == "__main__":
    main()
