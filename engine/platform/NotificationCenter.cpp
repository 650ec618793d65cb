#include "engine/platform/NotificationCenter.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/Process.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {

using json = nlohmann::json;

struct State {
    bool loaded = false;
    std::map<std::string, NotificationCenter::Channel> channels;
    std::map<int32_t, NotificationCenter::Notification> scheduled;
    std::map<int32_t, NotificationCenter::Notification> delivered;
    std::optional<NotificationCenter::Intent> lastIntent;
    NotificationCenter::PermissionStatus permission = NotificationCenter::PermissionStatus::NotRequested;
    NotificationCenter::PermissionStatus answer = NotificationCenter::PermissionStatus::Allowed;
    int scheduleCalls = 0;
    int cancelCalls = 0;
    std::function<DateTime()> clock;
    std::vector<pid_t> desktop;
    bool hooked = false;
};

State& S() {
    static State state;
    return state;
}

std::string StorePath() { return Application::persistentDataPath() + "/platform/scheduled_notifications.json"; }

json ToJson(const NotificationCenter::Notification& n) {
    json j{{"id", n.id},           {"channelId", n.channelId},   {"title", n.title},
           {"text", n.text},       {"smallIcon", n.smallIcon},   {"largeIcon", n.largeIcon},
           {"fireTicks", n.fireTime.Ticks()}, {"autoCancel", n.autoCancel}};
    if (n.intentData) j["intentData"] = *n.intentData;
    return j;
}

NotificationCenter::Notification FromJson(const json& j) {
    NotificationCenter::Notification n;
    n.id = j.at("id").get<int32_t>();
    n.channelId = j.at("channelId").get<std::string>();
    n.title = j.at("title").get<std::string>();
    n.text = j.at("text").get<std::string>();
    n.smallIcon = j.value("smallIcon", "");
    n.largeIcon = j.value("largeIcon", "");
    n.fireTime = DateTime(j.at("fireTicks").get<int64_t>(), DateTimeKind::Local);
    n.autoCancel = j.value("autoCancel", true);
    if (j.contains("intentData")) n.intentData = j["intentData"].get<std::string>();
    return n;
}

void Save() {
    json list = json::array();
    for (const auto& [id, n] : S().scheduled) list.push_back(ToJson(n));
    if (!AtomicFile::Write(StorePath(), list.dump())) Log::Error("NotificationCenter: cannot write " + StorePath());
}

DateTime UtcNow() { return S().clock ? S().clock() : DateTime::UtcNow(); }

void Deliver(const NotificationCenter::Notification& n) {
    S().delivered[n.id] = n;
    if (Process::FindOnPath("notify-send")) {
        std::vector<std::string> argv{"notify-send", "--app-name=" + Application::productName()};
        // A title or text beginning with '-' would be read as an option; "--" ends the options.
        if (n.title.starts_with('-') || n.text.starts_with('-')) argv.push_back("--");
        argv.push_back(n.title);
        argv.push_back(n.text);
        auto pid = Process::Spawn(argv);
        if (pid) S().desktop.push_back(*pid);
    }
    NotificationCenter::NotificationReceived().Raise(n);
}

void DeliverDue() {
    auto& s = S();
    std::erase_if(s.desktop, [](pid_t pid) { return Process::HasEnded(pid); });
    if (s.scheduled.empty()) return;
    DateTime now = UtcNow();
    std::vector<NotificationCenter::Notification> due;
    for (const auto& [id, n] : s.scheduled) {
        if (n.fireTime.ToUniversalTime() <= now) due.push_back(n);
    }
    if (due.empty()) return;
    for (const auto& n : due) s.scheduled.erase(n.id);
    Save();
    for (const auto& n : due) Deliver(n);
}

void Ensure() {
    auto& s = S();
    if (!s.hooked) {
        s.hooked = true;
        FrameLoop::FrameEnded().Subscribe([](long) { DeliverDue(); }).release();
    }
    if (s.loaded) return;
    s.loaded = true;
    std::ifstream in(StorePath());
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    try {
        for (const auto& j : JsonText::Parse(text.str())) {
            auto n = FromJson(j);
            s.scheduled[n.id] = n;
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("NotificationCenter: unreadable store: ") + e.what());
        s.scheduled.clear();
    }
}

}  // namespace

void NotificationCenter::RegisterChannel(const Channel& channel) {
    Ensure();
    S().channels[channel.id] = channel;
}

std::vector<NotificationCenter::Channel> NotificationCenter::Channels() {
    std::vector<Channel> out;
    for (const auto& [id, c] : S().channels) out.push_back(c);
    return out;
}

void NotificationCenter::SendNotificationWithExplicitID(const Notification& notification, const std::string& channelId,
                                                        int32_t id) {
    Ensure();
    ++S().scheduleCalls;
    Notification n = notification;
    n.id = id;
    n.channelId = channelId;
    S().delivered.erase(id);
    S().scheduled[id] = n;
    Save();
}

void NotificationCenter::CancelScheduledNotification(int32_t id) {
    Ensure();
    ++S().cancelCalls;
    if (S().scheduled.erase(id)) Save();
}

std::vector<NotificationCenter::Notification> NotificationCenter::Scheduled() {
    Ensure();
    std::vector<Notification> out;
    for (const auto& [id, n] : S().scheduled) out.push_back(n);
    return out;
}

std::optional<NotificationCenter::Intent> NotificationCenter::GetLastNotificationIntent() { return S().lastIntent; }

NotificationCenter::PermissionStatus NotificationCenter::Permission() { return S().permission; }

void NotificationCenter::RequestPermission() { S().permission = S().answer; }

void NotificationCenter::SetPermissionAnswer(PermissionStatus answer) { S().answer = answer; }

void NotificationCenter::SetPermission(PermissionStatus status) { S().permission = status; }

Signal<const NotificationCenter::Notification&>& NotificationCenter::NotificationReceived() {
    static Signal<const Notification&> signal;
    return signal;
}

bool NotificationCenter::Tap(int32_t id) {
    auto it = S().delivered.find(id);
    if (it == S().delivered.end()) return false;
    S().lastIntent = Intent{id, it->second};
    S().delivered.erase(it);
    return true;
}

int NotificationCenter::ScheduleCalls() { return S().scheduleCalls; }
int NotificationCenter::CancelCalls() { return S().cancelCalls; }

void NotificationCenter::SetClock(std::function<DateTime()> utcNow) { S().clock = std::move(utcNow); }

void NotificationCenter::WaitForDesktop() {
    for (pid_t pid : S().desktop) Process::Wait(pid);
    S().desktop.clear();
}

void NotificationCenter::ForgetRunForTesting() {
    WaitForDesktop();
    auto& s = S();
    s.loaded = false;
    s.scheduled.clear();
    s.delivered.clear();
    s.channels.clear();
    s.lastIntent.reset();
    s.scheduleCalls = 0;
    s.cancelCalls = 0;
}

void NotificationCenter::Reset() {
    ForgetRunForTesting();
    auto& s = S();
    s.permission = PermissionStatus::NotRequested;
    s.answer = PermissionStatus::Allowed;
    s.clock = nullptr;
    NotificationReceived().Clear();
}

}  // namespace Engine
