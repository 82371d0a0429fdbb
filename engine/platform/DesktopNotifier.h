#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace Engine {

// Desktop notifications (the freedesktop notification service, over the D-Bus session bus). One
// notification per kind is kept: a new one of the same kind replaces the last. Clicking one calls the
// activation handler (the game raises its window); its "Turn off these notifications" button sets the
// player's preference (EnabledKey in the world's preference store), which stops them until it is set
// again. Without a session bus (a console, CI) nothing fails: one log line says so and every
// notification is dropped.
class DesktopNotifier {
public:
    // The freedesktop service's well-known name, object and interface.
    static constexpr const char* ServiceName = "org.freedesktop.Notifications";
    static constexpr const char* ObjectPath = "/org/freedesktop/Notifications";
    // The preference that turns them off (0) or on (1, the default).
    static constexpr const char* EnabledKey = "Notifications.Enabled";

    // Registers the notifier as the world's service, connects to the session bus and polls it once a
    // frame for clicks. appName names the game to the server; desktopEntry is its menu entry's id.
    static DesktopNotifier& Install(World& world, std::string appName, std::string desktopEntry);
    static DesktopNotifier* Find(World& world);

    DesktopNotifier(World& world, std::string appName, std::string desktopEntry);
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // Whether a session bus is connected.
    bool IsConnected() const;
    // The player's preference.
    bool IsEnabled() const;
    void SetEnabled(bool enabled);
    // The image shown with each notification: a file path or an icon theme name.
    void SetIcon(std::string icon) { _icon = std::move(icon); }
    // Called on the main thread when the player clicks one of our notifications.
    void SetActivationHandler(std::function<void()> handler) { _onActivated = std::move(handler); }

    // Shows a notification, replacing the last one of the same kind; false when it could not be sent or
    // the player turned them off.
    bool Show(const std::string& kind, const std::string& summary, const std::string& body);
    // Notifications sent so far (sent, not necessarily shown by a server).
    int SentCount() const { return _sent; }

    // Reads the bus without waiting: replies to our notifications and clicks on them.
    void Poll();

private:
    struct Connection;
    struct Pending;

    World& _world;
    World::FrameHookId _hook = 0;
    std::string _appName;
    std::string _desktopEntry;
    std::string _icon;
    std::function<void()> _onActivated;
    std::unique_ptr<Connection> _connection;
    std::vector<std::unique_ptr<Pending>> _pending;
    // The server's id of the last notification of each kind.
    std::map<std::string, std::uint32_t> _idByKind;
    int _sent = 0;
};

}  // namespace Engine
