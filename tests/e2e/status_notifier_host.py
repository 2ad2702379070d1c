#!/usr/bin/python3
"""Stands in for a StatusNotifierItem host, as KDE Plasma or a panel with
AppIndicator support is one: owns org.kde.StatusNotifierWatcher on the session
bus and says a host is registered. Once an item registers, prints one line of
JSON (the item's bus name, its menu's object path, and the menu's entries with
their ids and labels, separators as "-"), then left-clicks the item with
Activate, and keeps the watcher up until it is stopped.
"""
import json

from gi.repository import Gio, GLib

WATCHER = """<node><interface name="org.kde.StatusNotifierWatcher">
<method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
<method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
<property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
<property name="ProtocolVersion" type="i" access="read"/>
<property name="RegisteredStatusNotifierItems" type="as" access="read"/>
<signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
</interface></node>"""

bus = Gio.bus_get_sync(Gio.BusType.SESSION)
items = []


def proxy(service, path, interface):
    return Gio.DBusProxy.new_sync(bus, Gio.DBusProxyFlags.NONE, None, service, path, interface, None)


def describe_and_activate(service):
    item = proxy(service, "/StatusNotifierItem", "org.kde.StatusNotifierItem")
    menu_path = item.get_cached_property("Menu").unpack()
    menu = proxy(service, menu_path, "com.canonical.dbusmenu")
    _, layout = menu.call_sync("GetLayout", GLib.Variant("(iias)", (0, -1, [])), Gio.DBusCallFlags.NONE, -1, None).unpack()
    entries = [
        {"id": entry_id, "label": "-" if properties.get("type") == "separator" else properties.get("label")}
        for entry_id, properties, _ in layout[2]
    ]
    print(json.dumps({"service": service, "menu": menu_path, "entries": entries}), flush=True)
    item.call_sync("Activate", GLib.Variant("(ii)", (0, 0)), Gio.DBusCallFlags.NONE, -1, None)
    return False


def on_call(connection, sender, path, interface, method, parameters, invocation):
    if method == "RegisterStatusNotifierItem":
        name = parameters.unpack()[0]
        # Qt registers by its unique bus name or by an object path on it.
        items.append(sender if name.startswith("/") else name)
        GLib.idle_add(describe_and_activate, items[-1])
    invocation.return_value(None)


def on_get(connection, sender, path, interface, name):
    return {
        "IsStatusNotifierHostRegistered": GLib.Variant("b", True),
        "ProtocolVersion": GLib.Variant("i", 0),
        "RegisteredStatusNotifierItems": GLib.Variant("as", items),
    }[name]


bus.register_object("/StatusNotifierWatcher", Gio.DBusNodeInfo.new_for_xml(WATCHER).interfaces[0], on_call, on_get, None)
Gio.bus_own_name_on_connection(bus, "org.kde.StatusNotifierWatcher", Gio.BusNameOwnerFlags.NONE, None, None)
GLib.MainLoop().run()
