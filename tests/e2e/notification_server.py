#!/usr/bin/python3
"""A stand-in desktop notification server for the tests: owns org.freedesktop.Notifications on the
session bus of DBUS_SESSION_BUS_ADDRESS, answers Notify with fresh ids and appends every call, one
JSON object per line, to the log file. With --click ACTION it invokes that action of each notification
right after answering ("default" is a click on the notification itself), as a player would. Prints
"ready" once it owns the name."""
import argparse
import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"


class Server(dbus.service.Object):
    def __init__(self, bus, log, click):
        super().__init__(bus, PATH)
        self.log = log
        self.click = click
        self.next_id = 1

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout):
        notification = int(replaces_id) if replaces_id else self.next_id
        if not replaces_id:
            self.next_id += 1
        with open(self.log, "a", encoding="utf-8") as out:
            out.write(json.dumps({"app_name": str(app_name), "replaces_id": int(replaces_id),
                                  "app_icon": str(app_icon), "summary": str(summary), "body": str(body),
                                  "actions": [str(a) for a in actions],
                                  "hints": {str(k): str(v) for k, v in hints.items()},
                                  "expire_timeout": int(expire_timeout), "id": notification}) + "\n")
        if self.click and self.click in actions:
            GLib.timeout_add(50, lambda: self.ActionInvoked(notification, self.click) and False)
        return notification

    @dbus.service.method(NAME, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return ["actions", "body"]

    @dbus.service.method(NAME, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ["tavlin-test", "tavlin", "1", "1.2"]

    @dbus.service.method(NAME, in_signature="u", out_signature="")
    def CloseNotification(self, notification):
        pass

    @dbus.service.signal(NAME, signature="us")
    def ActionInvoked(self, notification, action):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log", required=True)
    parser.add_argument("--click", default="")
    args = parser.parse_args()
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    server = Server(bus, args.log, args.click)
    print("ready", flush=True)
    loop = GLib.MainLoop()
    bus.add_signal_receiver(lambda *a: None, "Disconnected")
    loop.run()
    del name, server


if __name__ == "__main__":
    sys.exit(main())
