#!/usr/bin/env python3
"""Acts on the room service of a running `make run`, through its control port.

    scripts/roomctl.py kick USERID [ROOMID]   the room's owner puts the user out (60 s)
    scripts/roomctl.py drop                    drops every room connection
    scripts/roomctl.py beats off | on          withholds or restores room heart-beat answers

The control port is read from BUILD/run/services.out (BUILD: $BUILD or "build").
"""
import base64
import json
import os
import re
import socket
import struct
import sys

HALL_ROOM = 8001


def control_port():
    build = os.environ.get("BUILD", "build")
    path = os.path.join(build, "run", "services.out")
    try:
        with open(path, encoding="utf-8") as out:
            found = re.search(r"control=(\d+)", out.readline())
    except OSError:
        found = None
    if not found:
        sys.exit(f"roomctl: no control port in {path}; is `make run` running?")
    return int(found.group(1))


class Control:
    """One WebSocket connection to the control port; one envelope per command."""

    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=5)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET / HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(1024)
            if not chunk:
                sys.exit("roomctl: the control port closed the connection")
            head += chunk
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            sys.exit("roomctl: the control port refused the connection")
        self.rest = head.split(b"\r\n\r\n", 1)[1]

    def _read(self, count):
        while len(self.rest) < count:
            chunk = self.sock.recv(4096)
            if not chunk:
                sys.exit("roomctl: the control port closed the connection")
            self.rest += chunk
        data, self.rest = self.rest[:count], self.rest[count:]
        return data

    def command(self, name, data=None):
        payload = json.dumps({"type": name, "data": data or {}}).encode()
        mask = os.urandom(4)
        header = bytes([0x81])
        if len(payload) < 126:
            header += bytes([0x80 | len(payload)])
        else:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(payload))
        self.sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))
        first, second = self._read(2)
        length = second & 0x7F
        if length == 126:
            length = struct.unpack(">H", self._read(2))[0]
        elif length == 127:
            length = struct.unpack(">Q", self._read(8))[0]
        answer = json.loads(self._read(length))
        if answer.get("type") == "error":
            sys.exit(f"roomctl: {name}: {answer.get('data', {}).get('reason', 'refused')}")
        return answer.get("data", {})


def main(args):
    if not args or args[0] not in ("kick", "drop", "beats"):
        sys.exit(__doc__)
    control = Control(control_port())
    if args[0] == "kick" and len(args) in (2, 3):
        room = int(args[2]) if len(args) == 3 else HALL_ROOM
        control.command("kick", {"roomid": room, "toid": int(args[1]), "kicktime": 60})
        print(f"User {args[1]} was put out of room {room}; he may not come back for 60 s.")
    elif args[0] == "drop" and len(args) == 1:
        connections = control.command("connections", {"endpoint": "room"}).get("connections", [])
        for connection in connections:
            control.command("drop", {"connection": connection})
        print(f"Dropped {len(connections)} room connection(s).")
    elif args[0] == "beats" and len(args) == 2 and args[1] in ("off", "on"):
        action = "drop" if args[1] == "off" else "send"
        control.command("setReplyRule", {"requestType": "_msg_room_heart_beat_req", "action": action})
        print("Room heart beats are " + ("no longer answered." if args[1] == "off" else "answered again."))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
