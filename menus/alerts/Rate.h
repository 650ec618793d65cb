#pragma once
// The star rating alert: its OK button submits the stars, its cancel button dismisses. Clicking
// a star switches it and every earlier star on and the later ones off; the first showing starts
// with all stars on, later ones keep the last choice. A submit reports Like when the
// second-to-last star is on (four or five of five), Feedback for fewer, Ignore for none, and the
// number of stars on to OnSubmitWithValue. Main thread.
#include <functional>
#include <vector>

#include "menus/alerts/Alert.h"
#include "menus/alerts/RateNotificationCenter.h"
#include "ui/widgets/CheckBox.h"

namespace Tarq::Interface::Alerts {

class Rate : public Alert {
public:
    std::function<void(Service::UserActionType)> OnSubmit;
    std::function<void(int)> OnSubmitWithValue;
    std::vector<CheckBox*> stars;

    void Submit();
    void Dismiss();
    void SelectStar(size_t index);
    int StarsOn() const;
    void OnBackButtonPressed() override;

protected:
    void Awake() override;
    // The first showing starts with every star on.
    void WillOpen() override;

private:
    bool _starsInitialized = false;
};

}  // namespace Tarq::Interface::Alerts
