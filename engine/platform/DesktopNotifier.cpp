/*
 * Sends desktop notifications over the D-Bus session bus without waiting for their answers, and
 * reacts to clicks on them. The constructor connects, registers and adds a frame hook; if
 * connecting or registering fails it logs the reason and leaves the connection null, so Show
 * returns false from then on. Show sends one Notify call and keeps it in the pending list. Poll,
 * run by the hook in the Input phase, takes the answers and stores the id given for each kind.
 * Those ids tell our clicks from other programs' and let the next Show of a kind replace the
 * earlier notification.
 */
#include "engine/platform/DesktopNotifier.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/LogSink.h"
#include "engine/base/PreferenceStore.h"

namespace Engine {

namespace {

constexpr const char* Interface = "org.freedesktop.Notifications";
// Show sends this key with the notification and Poll compares the returned action with it, so both
// must use the same constant.
constexpr const char* ClickedAction = "default";
// The notification's button that turns them off for good (until the preference is set again).
constexpr const char* TurnOffAction = "turn-off";
// How long the server may take to answer a notification before the answer is given up on.
constexpr int ReplyMilliseconds = 5000;

// The session bus's address: the environment's, else the per-user socket a systemd session keeps.
// Never libdbus's own fallback, which may start a bus of its own (autolaunch) where there is none.
std::string SessionBusAddress() {
    // A variable that is set but empty counts as unset.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0')
        return address;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        std::error_code error;
        const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
        // With XDG_RUNTIME_DIR=/run/user/1000 this gives unix:path=/run/user/1000/bus. The
        // error_code overload returns false on failure instead of throwing.
        if (std::filesystem::exists(socket, error))
            return "unix:path=" + socket.string();
    }
    return {};
}

// A DBusError must be initialised before libdbus gets it and freed afterwards. Message copies the
// text, so the result outlives the guard.
struct ErrorGuard {
    DBusError Error;
    ErrorGuard() { dbus_error_init(&Error); }
    ~ErrorGuard() { dbus_error_free(&Error); }
    std::string Message() const { return dbus_error_is_set(&Error) ? Error.message : "unknown error"; }
};

struct MessageDeleter {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using MessagePtr = std::unique_ptr<DBusMessage, MessageDeleter>;

}  // namespace

// Owns a private connection, which libdbus requires its opener to close before dropping the last
// reference.
struct DesktopNotifier::Connection {
    DBusConnection* Bus = nullptr;
    ~Connection() {
        if (Bus != nullptr) {
            dbus_connection_close(Bus);
            dbus_connection_unref(Bus);
        }
    }
};

// One Notify call awaiting its answer. Kind says where the returned id is stored, and Serial
// matches an answer that arrives as a plain message. Destroying it gives up on the answer.
struct DesktopNotifier::Pending {
    DBusPendingCall* Call = nullptr;
    dbus_uint32_t Serial = 0;
    std::string Kind;
    ~Pending() {
        if (Call != nullptr) {
            dbus_pending_call_cancel(Call);
            dbus_pending_call_unref(Call);
        }
    }
};

DesktopNotifier& DesktopNotifier::Install(World& world, std::string appName, std::string desktopEntry) {
    auto notifier = std::make_shared<DesktopNotifier>(world, std::move(appName), std::move(desktopEntry));
    // The reference is taken before the move, which leaves the pointer empty.
    DesktopNotifier& result = *notifier;
    world.SetService<DesktopNotifier>(std::move(notifier));
    return result;
}

DesktopNotifier* DesktopNotifier::Find(World& world) {
    return world.GetService<DesktopNotifier>();
}

DesktopNotifier::DesktopNotifier(World& world, std::string appName, std::string desktopEntry)
    : _world(world), _appName(std::move(appName)), _desktopEntry(std::move(desktopEntry)) {
    const std::string address = SessionBusAddress();
    if (address.empty()) {
        LogSink::Write(LogKind::Log, "No desktop notifications: there is no D-Bus session bus");
        return;
    }
    ErrorGuard error;
    DBusConnection* bus = dbus_connection_open_private(address.c_str(), &error.Error);
    if (bus == nullptr) {
        LogSink::Write(LogKind::Log, "No desktop notifications: the session bus cannot be reached (" +
                                         error.Message() + ")");
        return;
    }
    // Ownership is taken before registering, so the early return below closes the bus.
    auto connection = std::make_unique<Connection>();
    connection->Bus = bus;
    // A bus that goes away must not end the game.
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    if (!dbus_bus_register(bus, &error.Error)) {
        LogSink::Write(LogKind::Log,
                       "No desktop notifications: the session bus refused us (" + error.Message() + ")");
        return;
    }
    const std::string rule =
        std::string("type='signal',interface='") + Interface + "',member='ActionInvoked'";
    dbus_bus_add_match(bus, rule.c_str(), nullptr);  // no reply awaited: clicks simply do not arrive
    _connection = std::move(connection);
    _hook = _world.AddFrameHook(FramePhase::Input, "DesktopNotifier.Poll", [this] { Poll(); });
}

DesktopNotifier::~DesktopNotifier() {
    // 0 means the constructor returned before adding the hook. The hook captures this, so it must
    // not outlive the object.
    if (_hook != 0)
        _world.RemoveFrameHook(_hook);
    // Cancels the outstanding calls while the connection still exists, whatever the order of the
    // members.
    _pending.clear();
}

bool DesktopNotifier::IsEnabled() const {
    const PreferenceStore* store = _world.GetService<PreferenceStore>();
    // Without a store notifications count as enabled; with one, any value but 0 does.
    return store == nullptr || store->GetInt(EnabledKey, 1) != 0;
}

void DesktopNotifier::SetEnabled(bool enabled) {
    if (PreferenceStore* store = _world.GetService<PreferenceStore>())
        store->SetInt(EnabledKey, enabled ? 1 : 0);
}

bool DesktopNotifier::IsConnected() const {
    return _connection != nullptr && dbus_connection_get_is_connected(_connection->Bus);
}

// True means the call was handed to the bus, not that the notification appeared: a refusal arrives
// later and is logged by Poll.
bool DesktopNotifier::Show(const std::string& kind, const std::string& summary, const std::string& body) {
    if (!IsConnected() || !IsEnabled())
        return false;
    MessagePtr message(dbus_message_new_method_call(ServiceName, ObjectPath, Interface, "Notify"));
    if (!message)
        return false;
    const auto found = _idByKind.find(kind);
    // 0 asks for a new notification. If the server answered an earlier one of this kind with 7, 7
    // is sent and that one is replaced. The id is known once Poll has taken the answer.
    const dbus_uint32_t replaces = found != _idByKind.end() ? found->second : 0;
    // libdbus takes the address of the value, so each string needs a pointer variable of its own.
    const char* appName = _appName.c_str();
    const char* icon = _icon.c_str();
    const char* summaryText = summary.c_str();
    const char* bodyText = body.c_str();
    const dbus_int32_t expire = -1;  // the server's default
    DBusMessageIter args;
    dbus_message_iter_init_append(message.get(), &args);
    // The arguments must follow the order of the Notify signature. The first failure makes ok
    // false, which skips the later appends.
    bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appName) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summaryText) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &bodyText);
    // Actions: the default one is what a click on the notification invokes.
    DBusMessageIter actions;
    // A flat list of pairs, each a key followed by its button label: "default" is shown as "Open".
    const char* actionTexts[] = {ClickedAction, "Open", TurnOffAction, "Turn off these notifications"};
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions);
    for (const char*& text : actionTexts)
        ok = ok && dbus_message_iter_append_basic(&actions, DBUS_TYPE_STRING, &text);
    ok = ok && dbus_message_iter_close_container(&args, &actions);
    // Hints: the menu entry (for the server's grouping and icon) and the notification's category.
    DBusMessageIter hints;
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
    // Appends one entry to the open hints array: a name and a string wrapped in a variant. The
    // inner containers must be closed before the outer ones.
    const auto stringHint = [&](const char* name, const char* value) {
        DBusMessageIter entry;
        DBusMessageIter variant;
        return dbus_message_iter_open_container(&hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
               dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &name) &&
               dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant) &&
               dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &value) &&
               dbus_message_iter_close_container(&entry, &variant) &&
               dbus_message_iter_close_container(&hints, &entry);
    };
    ok = ok && stringHint("desktop-entry", _desktopEntry.c_str()) && stringHint("category", "game") &&
         dbus_message_iter_close_container(&args, &hints) &&
         dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
    if (!ok)
        return false;
    auto pending = std::make_unique<Pending>();
    pending->Kind = kind;
    // libdbus can report success yet give no pending call when the connection is closed, so both
    // are tested.
    if (!dbus_connection_send_with_reply(_connection->Bus, message.get(), &pending->Call,
                                         ReplyMilliseconds) ||
        pending->Call == nullptr) {
        pending->Call = nullptr;
        return false;
    }
    // Sending assigns the serial, so it is read afterwards.
    pending->Serial = dbus_message_get_serial(message.get());
    dbus_connection_flush(_connection->Bus);
    _pending.push_back(std::move(pending));
    ++_sent;
    return true;
}

void DesktopNotifier::Poll() {
    if (!IsConnected())
        return;
    // Timeout 0 moves whatever bytes are ready and returns at once, so the frame does not wait.
    dbus_connection_read_write(_connection->Bus, 0);
    // The servers' answers carry the ids that later clicks and replacements name. Replies are taken
    // in the order they came, before the clicks that followed them.
    const auto answered = [this](Pending& pending, DBusMessage* reply) {
        // Stores the new id over the kind's previous one. Anything but a normal return carrying an
        // id is logged, with "?" when it has no error name.
        dbus_uint32_t id = 0;
        if (dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
            dbus_message_get_args(reply, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) {
            _idByKind[pending.Kind] = id;
        } else {
            const char* name = dbus_message_get_error_name(reply);
            LogSink::Write(LogKind::Warning, std::string("A desktop notification was refused: ") +
                                                 (name != nullptr ? name : "?"));
        }
    };
    const auto completed = [&] {
        std::erase_if(_pending, [&](const std::unique_ptr<Pending>& pending) {
            if (!dbus_pending_call_get_completed(pending->Call))
                return false;
            // Stealing passes ownership of the reply to us, hence the MessagePtr.
            if (const MessagePtr reply(dbus_pending_call_steal_reply(pending->Call)); reply)
                answered(*pending, reply.get());
            return true;
        });
    };
    completed();
    bool clicked = false;
    while (DBusMessage* raw = dbus_connection_pop_message(_connection->Bus)) {
        const MessagePtr message(raw);
        // Runs again before each message is examined, so an id that has just arrived is known when
        // a click is checked against it.
        completed();
        // Without a dispatch the answers come as plain messages: matched to our calls by serial.
        const int type = dbus_message_get_type(message.get());
        if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR) {
            // The reply serial names the call being answered: a reply to serial 12 settles the
            // entry whose Serial is 12. A reply matching no entry is dropped.
            const dbus_uint32_t serial = dbus_message_get_reply_serial(message.get());
            std::erase_if(_pending, [&](const std::unique_ptr<Pending>& pending) {
                if (pending->Serial != serial)
                    return false;
                answered(*pending, message.get());
                return true;
            });
            continue;
        }
        if (!dbus_message_is_signal(message.get(), Interface, "ActionInvoked"))
            continue;
        dbus_uint32_t id = 0;
        const char* action = nullptr;
        if (!dbus_message_get_args(message.get(), nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &action,
                                   DBUS_TYPE_INVALID))
            continue;
        // The match rule does not filter by id, so clicks on other programs' notifications arrive
        // too. If our stored ids are 7 and 8, a signal for 9 is skipped.
        const bool ours = std::any_of(_idByKind.begin(), _idByKind.end(),
                                      [id](const auto& entry) { return entry.second == id; });
        if (!ours || action == nullptr)
            continue;
        if (std::string(action) == ClickedAction) {
            // The click is just noted here, so several clicks in one Poll lead to one callback,
            // made after the queue is drained.
            clicked = true;
        } else if (std::string(action) == TurnOffAction) {
            SetEnabled(false);
            LogSink::Write(LogKind::Log, "Desktop notifications turned off from a notification");
        }
    }
    completed();
    if (clicked) {
        LogSink::Write(LogKind::Log, "A desktop notification was clicked: the game comes to the front");
        if (_onActivated)
            _onActivated();
    }
}

}  // namespace Engine
