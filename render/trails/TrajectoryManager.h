#pragma once
// The orbit lines of the sky view: at most one Trajectory per viewer and source, made, coloured,
// hidden and forgotten here, and updated once per frame, when one of them (the one whose sample
// scale is furthest off) may resample at a new scale. The application calls Update(false) each
// frame after the frame's positions are set.
//
// The manager is the sky engine's (sky/TrajectoryManager.h) and is installed there on first use,
// together with the factories of the trail sources (every new solar object and satellite gets
// one from then on), the line's shader and the line components that its packaged template
// "Prefabs/Trajectory" names (data/Resources/Prefabs/Trajectory.template). Viewers and sources
// are keyed by identity; lines are updated in the order they were first shown, viewer by viewer.
// Main thread.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "render/trails/Trajectory.h"
#include "sky/TrajectoryManager.h"

namespace Tarq::Sky::Trails {

class TrajectoryManager : public Sky::TrajectoryManager {
public:
    // The manager, installed (with the trail sources' factories, the shader and the line
    // components) when the sky engine has none of ours yet.
    static TrajectoryManager& Instance();
    // Installs the factories, the shader "Tarq/OrbitLine" and the components "LineMesh" and
    // "PlainLineMesh" (ComponentRegistry), and a new manager unless one of ours is installed.
    static void Install();

    // Nothing for a source without a period at the clock's date. A new line is named "Trajectory "
    // + name (+ " " + n for a source already shown in n other viewers) and keeps pastTail; an
    // existing one restarts with fresh samples. Either way animated, then coloured.
    void ShowTrajectory(ITrajectoryObject* iobj, const IViewer* viewer, const std::string& name, double pastTail,
                        Engine::Color lineColor, Engine::Color dotColor);
    Trajectory* GetTrajectory(ITrajectoryObject* iobj, const IViewer* viewer);
    Sky::Trajectory* GetTrajectory(ITrajectoryObject& obj, const IViewer& viewer) override {
        return GetTrajectory(&obj, &viewer);
    }
    std::vector<ITrajectoryObject*> GetTrajectoryObjects(const IViewer* viewer) const;
    void SetColors(ITrajectoryObject* iobj, const IViewer* viewer, Engine::Color lineColor, Engine::Color dotColor);
    // The selected source's line in the selected viewer gets the selected colours, every other
    // line the plain ones.
    void RefreshColors(Engine::Color lineColor, Engine::Color dotColor, Engine::Color lineSelectedColor,
                       Engine::Color dotSelectedColor, const ITrajectoryObject* selectedObject,
                       const IViewer* selectedViewer);
    // Fades the line out and destroys it; it leaves the manager at the next Update.
    void HideTrajectory(ITrajectoryObject* iobj, const IViewer* viewer);
    void HideTrajectories();
    // Changes the reference body of the source's lines: animated, each fades out, changes and
    // fades in again; otherwise at once, the lines resampling at their next update.
    void SetParent(ITrajectoryObject* iobj, BaseSolarObject* obj, bool animated);
    // Unless fast, the line with the largest PriorityValue (the first among equals) may resample;
    // then every line updates, and destroyed ones leave.
    void Update(bool fast);
    static bool BadObject(ITrajectoryObject* iobj, double JD);

private:
    using Lines = std::vector<std::pair<ITrajectoryObject*, std::unique_ptr<Trajectory>>>;
    Lines* Find(const IViewer* viewer);
    const Lines* Find(const IViewer* viewer) const;

    std::vector<ITrajectoryObject*> _toRemove;
    std::vector<std::pair<const IViewer*, Lines>> trajectories;
};

}  // namespace Tarq::Sky::Trails
