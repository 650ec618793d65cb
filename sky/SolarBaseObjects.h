#pragma once
// The registry the application derives its own from: adds the orrery's size blend and the reset
// of the global orbit multiplier, passed on to every moving body, mission and satellite, and
// rebuilds the missions of every moving body (not only of the planets that list missions).
#include "sky/BaseObjects.h"

namespace Tarq::Sky {

class SolarBaseObjects : public BaseObjects, public IFakeSizeProgress {
public:
    float FakeSizeProgress() const override { return _fakeSizeProgress; }
    // Stores the value and writes it to the moving bodies, then the missions, then the satellites.
    void SetFakeSizeProgress(float value) override;
    void ResetGlobalMultiplier(bool orreryOn) override;

protected:
    // Clears the Mission table, then stores the missions of every moving body (a later one
    // replacing an earlier one with the same id).
    void FillMissions() override;

private:
    // Every moving body, then every SolarObject of the Mission table, then of the Satellite table.
    template <typename F>
    void ForEachSolar(F f);

    float _fakeSizeProgress = 0;
};

}  // namespace Tarq::Sky
