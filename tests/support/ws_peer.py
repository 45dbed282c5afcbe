#!/usr/bin/env python3
"""A third-party WebSocket peer for the client's tests, on Debian's python3-websockets.

Usage: ws_peer.py [--tls CERT KEY] echo | fragments SIZE COUNT | close CODE
Listens on 127.0.0.1 with a port chosen by the system, prints the port on the first line of its output, serves
one connection and exits; it gives up after 20 seconds whatever happens.
"""
import asyncio
import ssl
import sys

import websockets


async def main():
    args = sys.argv[1:]
    tls = None
    if args[0] == "--tls":
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(args[1], args[2])
        args = args[3:]
    mode = args[0]
    done = asyncio.get_running_loop().create_future()

    async def handler(ws, path=None):
        try:
            if mode == "echo":
                async for message in ws:
                    await ws.send(message)
            elif mode == "fragments":
                size, count = int(args[1]), int(args[2])
                parts = [chr(ord("a") + i % 26) * size for i in range(count)]
                await ws.send(parts)
                await ws.wait_closed()
            elif mode == "close":
                await ws.close(code=int(args[1]), reason="")
        finally:
            if not done.done():
                done.set_result(None)

    async with websockets.serve(handler, "127.0.0.1", 0, max_size=None, ssl=tls) as server:
        port = server.sockets[0].getsockname()[1]
        print(port, flush=True)
        try:
            await asyncio.wait_for(done, 20)
        except asyncio.TimeoutError:
            pass


asyncio.run(main())
