#pragma once
// One drawn orbit line: the stretch of a body's path from a fraction of a period behind the body
// to a fraction ahead, sampled adaptively in time and drawn by a LineMesh.
//
// How it works. Samples (Julian dates and positions relative to the reference body, unscaled)
// live in two deques whose indices stay with their samples, so as the clock runs only the ends
// are trimmed or extended and the drawn window moves by index (the mesh is rebuilt only when
// samples were added or all were taken again). The time step aims at a chord of 0.05 / scale
// units, at most a thirtieth of a period, and is tightened where a non-regular orbit seen from
// afar bends by more than 10 degrees; `scale` is the power of two closest to the reciprocal of
// the half-width of the view at the body. The trajectory manager lets one line per frame resample
// at a new scale (PriorityValue says how far off a line is). The line fades in and out with its
// body (one second, linear in frame time, while the body is landed or outside its model's
// validity), on show and on hide (one second, NonLinear), and can open along its path from the
// body instead of fading in.
//
// The past tail t gives visible and kept parts of [t, t + 0.1] periods behind the body and
// [1 - t, 1.1 - t] ahead, and at most 400 samples per period: [300, 340] behind and [100, 140]
// ahead for t = 0.75. Main thread.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "math/AnimatedEntity.h"
#include "math/IndexedDeque.h"
#include "math/Vector3D.h"
#include "render/trails/LineMesh.h"
#include "sky/ITrajectoryObject.h"
#include "sky/IViewer.h"
#include "sky/TrajectoryManager.h"

namespace Tarq::Sky::Trails {

class Trajectory : public Sky::Trajectory {
public:
    // The scene object under which line objects live ("/"-separated names from a root).
    static inline std::string FolderPath = "Sky/Trajectories";
    // The object template of a line (a LineMesh with its material).
    static constexpr const char* TemplateName = "Prefabs/Trajectory";
    // An animated show fades the line in; false: it opens along the path instead.
    static inline bool AppearingViaAlpha = true;
    static constexpr double MaxPeriod = 1e7;  // days
    static constexpr double MaxSize = 1e8;    // Earth radii

    Trajectory(std::string name, double pastTail);
    // The line object stays: Destroy takes it away.
    ~Trajectory() override;
    Trajectory(const Trajectory&) = delete;
    Trajectory& operator=(const Trajectory&) = delete;

    // Shows the source's line for a viewer, with fresh samples (a line object is made from the
    // template under FolderPath unless one was set or one of this name stands there).
    void ShowTrajectory(ITrajectoryObject* obj, const IViewer* viewer, bool animated);
    // The per-frame step; priority allows resampling at a new scale.
    void Update(bool priority);
    // Fades out (or hides at once) and then runs onHide (animated: on the first update after the
    // fade has ended; not animated: before returning).
    void Hide(bool animated, std::function<void()> onHide);
    // Destroys the line's object and forgets the source.
    void Destroy();
    // Both colours, unless both already are (squared RGBA difference below 1e-10).
    void SetColors(Engine::Color lineColor, Engine::Color dotColor);
    // How far the samples' scale is from the ideal one: at least 1.
    double PriorityValue();
    // The samples close on themselves: the first visible one lies within 1% of the orbit's size
    // of the position one period later.
    bool CanBeCycled();

    ITrajectoryObject* TrajectoryObject() const { return _obj; }
    const IViewer* Viewer() const { return _viewer; }
    LineMesh* LineObject() const { return _line.get(); }
    // A line mesh of the caller's (the map's, the graph's), set before showing.
    void SetLineObject(LineMesh* line) { _line = line; }
    bool IsDistroyed() const { return _obj == nullptr; }
    // The line's alpha; 0 without a line.
    float Alpha() const;
    // The uniform local scale of the line's object.
    void SetTransformScale(float scale) override;

    // The samples and the window, as drawn.
    const MathLib::IndexedDeque<MathLib::Vector3D>& Positions() const { return _pos; }
    const MathLib::IndexedDeque<double>& Times() const { return _time; }
    double JD() const { return _JD; }
    int From() const { return _from; }
    int FirstVisible() const { return _firstVisible; }
    int LastVisibleIndex() const { return _lastVisible; }
    double SampleScale() const { return _scale; }
    const double* PastPart() const { return pastPart; }
    const double* FuturePart() const { return futurePart; }
    const int* PastCount() const { return pastCount; }
    const int* FutureCount() const { return futureCount; }

    // The power of two for a view half-width c (in the line's units) at the body: 2^k, k in
    // -28 … 28, close to 1 / c.
    static double ScaleFor(double coef);
    // The last index drawn while the line opens (opened 0 … 1): up to 0.05 the window grows over
    // the past, then ahead.
    int LastVisible(float opened) const;

private:
    double ScaleCoef();
    double Scale() { return ScaleFor(ScaleCoef()); }
    float LineScale() const;
    void AddTail(int direction, int count);
    bool RefreshList(bool priority);
    void SetFromFirstLast(double P);
    int FindJDInList(double t) const;
    double TimeBack(double P, double part);
    double TimeForward(double P, double part);
    bool HiddenPoint(double t);
    // The line's offset in the scene and the body's position now (the sample at _from while the
    // body is hidden).
    void ShiftAndCurrent(MathLib::Vector3D& shift, MathLib::Vector3D& current);
    void Append(int direction, double t, const MathLib::Vector3D& p);
    static void Rest(MathLib::AnimatedFloat& animation, float value);

    ITrajectoryObject* _obj = nullptr;
    const IViewer* _viewer = nullptr;
    std::string _name;
    Engine::Ref<LineMesh> _line;
    MathLib::IndexedDeque<MathLib::Vector3D> _pos;
    MathLib::IndexedDeque<double> _time;
    double _JD = 0;
    double _scale = 1;
    int _from = 0;
    int _firstVisible = 0;
    int _lastVisible = 0;
    SolarOrbit* _orbit = nullptr;
    BaseSolarObject* _parent = nullptr;
    float _orbitFade = 1;
    double pastPart[2];
    double futurePart[2];
    int pastCount[2];
    int futureCount[2];
    MathLib::AnimatedFloat alphaAnimation;
    MathLib::AnimatedFloat openingAnimation;
    // The alpha animation's finish action. The animation's own OnFinish only takes it out and
    // runs it, so that the action may show the line again (which clears it) while it runs.
    std::function<void()> _onHide;
    void RunOnHide();
};

}  // namespace Tarq::Sky::Trails
