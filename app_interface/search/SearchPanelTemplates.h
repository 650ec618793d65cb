#pragma once
// The satellite search's interface templates, built in code and answered through the toolkit's
// template loader (a packaged template of the same path replaces a built-in one):
//   "Prefabs/Interface/Search/SearchView"  the panel, a SatelliteSearchView made closed: the edit
//                                          bar (56 points) at the top, the tab bar (48) under it
//                                          with a line under it, the vertical lines between its
//                                          three places and the line under the search field, two
//                                          pages and the lists' clip region below the edit bar;
//   "Prefabs/Interface/Search/CheckBox"    a tab of the bar: a grey caption when off, a white
//                                          caption over a blue band when on;
//   "Prefabs/Interface/ListItemSearch"     a SearchListItem of title, comment and NORAD line with
//                                          its own detail area: none, the group chevron, and at
//                                          index 2 the tracked toggle (a box, grey outline when
//                                          off, green with a tick when on, and its caption).
// Main thread.
#include "app_interface/search/SatelliteSearchView.h"

namespace Tarq::Zandrel::Search {

class SearchPanelTemplates {
public:
    static constexpr const char* SearchView = "Prefabs/Interface/Search/SearchView";
    static constexpr const char* CheckBox = SatelliteSearchView::CheckBoxPrefab;
    static constexpr const char* ListItem = "Prefabs/Interface/ListItemSearch";

    // Makes the three known to the toolkit's loader; again is harmless.
    static void Register();
    // The panel under the parent, closed; null when its template makes none.
    static SatelliteSearchView* MakePanel(Engine::GameObject& parent);
};

}  // namespace Tarq::Zandrel::Search
