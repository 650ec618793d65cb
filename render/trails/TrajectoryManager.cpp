/*
 * Owns the Trajectory objects in a list per viewer and steers their lives. ShowTrajectory creates
 * or restarts a line, while the hiding methods leave an action in the line that destroys it after
 * its fade. Update picks the line that may resample, steps the lines by index and then drops those
 * whose source has become null. Lines are held by unique_ptr, so a raw Trajectory pointer survives
 * growth of the lists, whereas pointers and references into the lists themselves do not.
 */
#include "render/trails/TrajectoryManager.h"

#include <algorithm>

#include "render/trails/OrbitTrajectoryObject.h"
#include "render/trails/SolarTrajectoryObject.h"
#include "sky/TimeManager.h"

namespace Tarq::Sky::Trails {

void TrajectoryManager::Install() {
    LineMesh::RegisterComponents();
    Sky::TrajectoryManager::CreateOrbitTrajectoryObject = [](std::shared_ptr<SolarOrbit> orbit, double radius) {
        return std::unique_ptr<ITrajectoryObject>(std::make_unique<OrbitTrajectoryObject>(std::move(orbit), radius));
    };
    Sky::TrajectoryManager::CreateSolarTrajectoryObject = [](SolarObject& solar) {
        return std::unique_ptr<ITrajectoryObject>(std::make_unique<SolarTrajectoryObject>(solar));
    };
    // The cast yields null both for no manager and for one of another type, and either is
    // replaced. One of this type stays, with its lines, when Install runs again.
    if (!dynamic_cast<TrajectoryManager*>(Sky::TrajectoryManager::Instance()))
        Sky::TrajectoryManager::SetInstance(std::make_unique<TrajectoryManager>());
}

TrajectoryManager& TrajectoryManager::Instance() {
    if (auto* ours = dynamic_cast<TrajectoryManager*>(Sky::TrajectoryManager::Instance())) return *ours;
    Install();
    // The static cast holds because Install leaves a manager of this type in place.
    return *static_cast<TrajectoryManager*>(Sky::TrajectoryManager::Instance());
}

bool TrajectoryManager::BadObject(ITrajectoryObject* iobj, double JD) {
    // The null test has to come first. A period of 0 would leave the sampling no time span to
    // cover.
    return iobj == nullptr || iobj->TrajectoryPeriod(JD) == 0;
}

// Null means that no line was shown for this viewer yet; an entry whose lines have gone stays as
// an empty list. The pointer goes stale when a new viewer is added to trajectories.
TrajectoryManager::Lines* TrajectoryManager::Find(const IViewer* viewer) {
    for (auto& [v, lines] : trajectories)
        if (v == viewer) return &lines;
    return nullptr;
}

const TrajectoryManager::Lines* TrajectoryManager::Find(const IViewer* viewer) const {
    return const_cast<TrajectoryManager*>(this)->Find(viewer);
}

namespace {

// A template so that const and non-const lists share one search. A null list is allowed, which
// lets the result of Find be passed on directly; decltype does not evaluate front().
template <typename L>
auto* LineOf(L* lines, const ITrajectoryObject* iobj) {
    decltype(lines->front().second.get()) found = nullptr;
    if (lines != nullptr)
        for (auto& [obj, line] : *lines)
            if (obj == iobj) found = line.get();
    return found;
}

}  // namespace

void TrajectoryManager::ShowTrajectory(ITrajectoryObject* iobj, const IViewer* viewer, const std::string& name,
                                       double pastTail, Engine::Color lineColor, Engine::Color dotColor) {
    if (BadObject(iobj, TimeManager::Instance().JD())) return;
    Lines* lines = Find(viewer);
    if (lines == nullptr) lines = &trajectories.emplace_back(viewer, Lines()).second;
    Trajectory* line = LineOf(lines, iobj);
    if (line == nullptr) {
        std::string lineName = "Trajectory " + name;
        int n = 0;
        // Counts the other viewers that show this source, as the present one has no line for it
        // here. The number keeps names apart, since a Trajectory takes over any line object that
        // bears its name: with two others, "Moon" becomes "Trajectory Moon 2".
        for (auto& [v, others] : trajectories) n += LineOf(&others, iobj) != nullptr;
        if (n > 0) lineName += " " + std::to_string(n);
        line = lines->emplace_back(iobj, std::make_unique<Trajectory>(lineName, pastTail)).second.get();
    }
    line->ShowTrajectory(iobj, viewer, true);
    // Comes after the show, because SetColors does nothing until the line has its mesh.
    line->SetColors(lineColor, dotColor);
}

Trajectory* TrajectoryManager::GetTrajectory(ITrajectoryObject* iobj, const IViewer* viewer) {
    if (iobj == nullptr || viewer == nullptr) return nullptr;
    return LineOf(Find(viewer), iobj);
}

std::vector<ITrajectoryObject*> TrajectoryManager::GetTrajectoryObjects(const IViewer* viewer) const {
    std::vector<ITrajectoryObject*> objects;
    if (const Lines* lines = Find(viewer))
        for (auto& [obj, line] : *lines) objects.push_back(obj);
    return objects;
}

void TrajectoryManager::SetColors(ITrajectoryObject* iobj, const IViewer* viewer, Engine::Color lineColor,
                                  Engine::Color dotColor) {
    if (Trajectory* line = GetTrajectory(iobj, viewer)) line->SetColors(lineColor, dotColor);
}

void TrajectoryManager::RefreshColors(Engine::Color lineColor, Engine::Color dotColor, Engine::Color lineSelectedColor,
                                      Engine::Color dotSelectedColor, const ITrajectoryObject* selectedObject,
                                      const IViewer* selectedViewer) {
    for (auto& [viewer, lines] : trajectories)
        for (auto& [obj, line] : lines) {
            const bool selected = obj == selectedObject && viewer == selectedViewer;
            line->SetColors(selected ? lineSelectedColor : lineColor, selected ? dotSelectedColor : dotColor);
        }
}

void TrajectoryManager::HideTrajectory(ITrajectoryObject* iobj, const IViewer* viewer) {
    // The raw pointer in the action holds because the action is stored in the line itself, and the
    // entry is erased in Update after Destroy has run.
    if (Trajectory* line = GetTrajectory(iobj, viewer)) line->Hide(true, [line] { line->Destroy(); });
}

void TrajectoryManager::HideTrajectories() {
    for (auto& [viewer, lines] : trajectories)
        for (auto& [obj, line] : lines) {
            Trajectory* t = line.get();
            t->Hide(true, [t] { t->Destroy(); });
        }
}

void TrajectoryManager::SetParent(ITrajectoryObject* iobj, BaseSolarObject* obj, bool animated) {
    for (auto& [viewer, lines] : trajectories) {
        Trajectory* line = LineOf(&lines, iobj);
        if (line == nullptr) continue;
        if (animated) {
            // The new parent waits for the end of the fade, so the jump to another reference body
            // is not seen. The source has to outlive the fade, as the action uses it. The viewer
            // is copied, since the loop's binding ends before the action runs.
            line->Hide(true, [line, iobj, obj, v = viewer] {
                iobj->SetTrajectoryParent(obj);
                line->ShowTrajectory(iobj, v, true);
            });
        } else {
            // Nothing more is needed here: RefreshList notices that the reference differs from
            // _parent and takes new samples.
            iobj->SetTrajectoryParent(obj);
        }
    }
}

void TrajectoryManager::Update(bool fast) {
    const Trajectory* winner = nullptr;
    if (!fast) {
        // Ratios start at 1, so 0 lets the first ordinary value win. Winning is just a permission:
        // RefreshList resamples for it when the power of two has changed.
        double best = 0;
        for (auto& [viewer, lines] : trajectories)
            for (auto& [obj, line] : lines)
                if (const double value = line->PriorityValue(); value > best) {
                    best = value;
                    winner = line.get();
                }
    }
    // By index, and holding no reference into the lists: a line's finish action may show another
    // line meanwhile.
    for (size_t v = 0; v < trajectories.size(); ++v) {
        // The size is read again on each pass, so a line added by a finish action is updated in
        // the same frame.
        for (size_t i = 0; i < trajectories[v].second.size(); ++i) {
            ITrajectoryObject* source = trajectories[v].second[i].first;
            Trajectory* line = trajectories[v].second[i].second.get();
            line->Update(line == winner);
            // Erasing here would move the next line into index i and skip its update, so the
            // sources are collected and removed after the loop.
            if (line->TrajectoryObject() == nullptr) _toRemove.push_back(source);
        }
        // Taken after the updates, when no finish action can move the lists any more.
        Lines& lines = trajectories[v].second;
        for (ITrajectoryObject* gone : _toRemove)
            std::erase_if(lines, [gone](const auto& entry) { return entry.first == gone; });
        _toRemove.clear();
    }
}

}  // namespace Tarq::Sky::Trails
