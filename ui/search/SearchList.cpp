/*
 * Shows the sections and items of a search tab as list rows, with templates, sizes, colours and
 * click behaviour taken from a search provider. Data flows from Tab through ItemAt into
 * CreateItem, which fills a row obtained from TakeCell. Rows given up in WillItemDestroy go into a
 * cache shared by the lists and come back from there with new content. Without a tab the list is
 * empty, and without a provider it makes no rows. A click looks its item up again and ends in the
 * provider or in the search view.
 */
#include "ui/search/SearchList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/ServiceInitializer.h"
#include "render/stars/IAudio.h"
#include "ui/core/ControlExtensions.h"
#include "ui/core/UIUtils.h"
#include "ui/search/SearchTemplates.h"
#include "ui/search/SearchView.h"
#include "ui/text/SpriteBase.h"

namespace Tarq::Interface {

namespace {

void PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<Sky::Stars::IAudio>()) audio->PlayClick();
}

// Tests the node itself, then its children depth first; null when none has a sprite.
Sprite* FindSprite(Engine::GameObject& node) {
    if (auto* s = node.GetComponent<Sprite>()) return s;
    for (Engine::GameObject* child : node.children())
        if (auto* s = FindSprite(*child)) return s;
    return nullptr;
}

}  // namespace

// One queue for the whole process, so a row made by one list can be shown by another. Entries may
// have died meanwhile and must be tested before use.
std::deque<Engine::Ref<ListItem>>& SearchList::cacheItems() {
    static std::deque<Engine::Ref<ListItem>> cache;
    return cache;
}

void SearchList::Awake() {
    ListControl::Awake();
    auto& cache = cacheItems();
    // A single dead row is enough to drop the whole cache.
    for (const auto& cell : cache)
        if (!cell) {
            cache.clear();
            Engine::Log::Info("SearchList.Awake: Cache cleared!");
            break;
        }
}

void SearchList::Start() {
    ListControl::Start();
    if (!searchView) searchView = Engine::GameObject::FindObjectOfType<SearchView>();
}

void SearchList::Update() {
    ListControl::Update();
    if (!searchProvider || !Tab) return;
    std::map<std::pair<int, int>, Control*> cells;
    for (const auto& [key, cell] : visibleItems)
        if (cell) cells[key] = cell.get();
    // Runs on each update with the live visible rows; the false flag sets it apart from the call
    // in CreateItem, which passes one newly filled row with true.
    searchProvider->SetSearchInfo(cells, *Tab, false);
}

int SearchList::SectionCount() { return Tab ? Tab->NumSections() : 0; }

int SearchList::ItemCount(int section) {
    return Tab && section >= 0 && section < Tab->NumSections() ? (*Tab)[section].NumItems() : 0;
}

// Null for a missing tab or an index out of range, so callers test the item alone; a non-null
// result also means that Tab is set.
SearchItemPtr SearchList::ItemAt(int section, int index) const {
    if (!Tab || section < 0 || section >= Tab->NumSections()) return nullptr;
    const SearchSection& s = (*Tab)[section];
    return index >= 0 && index < s.NumItems() ? s[index] : nullptr;
}

// A space of 0 stands for a section without a visible header; CreateItem relies on this for the
// line under the last row.
float SearchList::GetHeaderSpace(int section) {
    if (!searchProvider || !Tab || section >= Tab->NumSections()) return 0;
    return searchProvider->GetSectionSpace((*Tab)[section].Title(), *Tab);
}

float SearchList::GetItemSpace(int section, int index) {
    auto item = ItemAt(section, index);
    return searchProvider && item ? searchProvider->GetItemSpace(*item, *Tab) : 0;
}

// Loads once per field: after that the first template is returned whatever the path, while a
// failed load is tried again on the next call.
std::shared_ptr<Engine::ObjectTemplate> SearchList::Prefab(std::shared_ptr<Engine::ObjectTemplate>& field,
                                                            const std::string& path) {
    if (!field) field = SearchTemplates::Load(path);
    return field;
}

Control* SearchList::CreateHeader(int section) {
    if (!Tab || section < 0 || section >= Tab->NumSections() || !searchProvider) return nullptr;
    auto prefab = Prefab(_headerPrefab, searchProvider->SectionHeaderPrefabPath());
    Engine::GameObject* made = prefab ? prefab->Instantiate(&gameObject()) : nullptr;
    if (!made) return nullptr;
    if (auto* title = ControlExtensions::GetChild<SpriteText>(*made->GetComponent<Control>(), "title"))
        title->SetText((*Tab)[section].Title());
    UIUtils::ChangeStyleRecursively(made);
    return made->GetComponent<Control>();
}

// Hands out the oldest live cached row, or builds one if there is none. A cached row still carries
// the texts, icon and handlers of its former item, so CreateItem has to set them anew. The caller
// must have checked searchProvider.
ListItem* SearchList::TakeCell(int section, int index) {
    auto& cache = cacheItems();
    // A cached row can have gone with its list since this list was made: such rows are dropped.
    while (!cache.empty()) {
        Engine::Ref<ListItem> cell = cache.front();
        cache.pop_front();
        if (cell) return cell.get();
    }
    auto prefab = Prefab(_itemPrefab, searchProvider->GetItemPrefabPath(tabIndex, section, index));
    Engine::GameObject* made = prefab ? prefab->Instantiate(&gameObject()) : nullptr;
    ListItem* cell = made ? made->GetComponent<ListItem>() : nullptr;
    if (!cell) {
        // Without a ListItem the new object cannot serve as a row, so it is destroyed rather than
        // left under the list.
        if (made) Engine::GameObject::Destroy(made);
        return nullptr;
    }
    // A row template that brings its own detail area (an application's toggle) keeps it.
    if (dynamic_cast<ListItemDetails*>(cell->Right())) return cell;
    auto group = Prefab(_groupPrefab, searchProvider->GetItemGroupControlPrefabPath(tabIndex, section, index));
    if (Engine::GameObject* right = group ? group->Instantiate(made) : nullptr) {
        if (auto* details = right->GetComponent<ListItemDetails>()) {
            details->Anchor = {MAX_SIDE, CENTER};
            right->transform().SetLocalPosition({0, 0, 0});
            cell->SetRight(details);
        }
    }
    return cell;
}

// A custom icon from the provider comes first, then the item's image in a reused or new sprite;
// with neither, the left side is emptied. iconSprite receives the sprite to colour and keeps the
// caller's null when there is none.
void SearchList::SetLeftAccessory(ListItem& cell, const SearchItem& item, Sprite*& iconSprite, int section, int index) {
    auto dropLeft = [&cell] {
        if (Control* left = cell.Left()) {
            left->gameObject().SetParent(nullptr);
            Engine::GameObject::Destroy(&left->gameObject());
        }
        // Clears the row's pointer as well, so that it does not refer to the destroyed control.
        cell.SetLeft(nullptr);
    };
    Engine::GameObject* custom = searchProvider->GetCustomIcon(item, &cell.gameObject());
    if (custom) {
        dropLeft();
        if (auto* control = custom->GetComponent<Control>()) cell.SetLeft(control);
        if (auto* icon = ControlExtensions::GetChild<Sprite>(*custom->GetComponent<Control>(), "Icon")) iconSprite = icon;
    } else {
        auto image = item.itemImage();
        Control* left = cell.Left();
        // Only a plain sprite is reused for an image.
        if (left && image && typeid(*left) == typeid(Sprite)) {
            // The exact type was compared, so the cast holds; a class derived from Sprite takes
            // the other branch and is replaced.
            iconSprite = static_cast<Sprite*>(left);
        } else {
            dropLeft();
            if (image) {
                auto prefab = Prefab(_iconPrefab, searchProvider->GetItemIconPrefabPath(tabIndex, section, index));
                Engine::GameObject* made = prefab ? prefab->Instantiate(&cell.gameObject()) : nullptr;
                if (made) {
                    cell.SetLeft(made->GetComponent<Control>());
                    iconSprite = FindSprite(*made);
                }
            }
        }
        if (iconSprite && image) {
            // A template sprite without a texture rectangle shows the whole picture it is given.
            if (iconSprite->uv_width == 0 && iconSprite->uv_height == 0) {
                iconSprite->uv_width = static_cast<float>(image->width());
                iconSprite->uv_height = static_cast<float>(image->height());
            }
            iconSprite->SetTexture(image, false);
        }
    }
    if (Control* left = cell.Left()) left->transform().SetLocalPosition({0, 0, 0});
}

Control* SearchList::CreateItem(int section, int index) {
    auto item = ItemAt(section, index);
    if (!item || !searchProvider) return nullptr;
    ListItem* cell = TakeCell(section, index);
    if (!cell) return nullptr;
    if (auto* details = dynamic_cast<ListItemDetails*>(cell->Right())) {
        details->SetCurrentType(searchProvider->GetItemDetailType(*item, *Tab));
        details->SetOnDetailClick([this, section, index](Button*) { OnItemDetailButtonClick(section, index); });
    }
    // The handlers keep the position, not the item, and look the item up at click time. Assigning
    // replaces the handler from the row's former place.
    cell->OnButtonClick = {[this, section, index](Button*) { OnItemClick(section, index); }};
    cell->SetTitle(item->displayName());
    cell->SetComment(item->comment());
    const SearchColorTags tags = searchProvider->GetColorTags(*item, *Tab);
    searchProvider->SetSearchInfo(cell, *item, tags.CommentColorTag.value_or(cell->CommentColorTag()), true);
    Sprite* iconSprite = nullptr;
    // Must run before the icon's colour tag is applied below, because it finds iconSprite.
    SetLeftAccessory(*cell, *item, iconSprite, section, index);
    if (tags.TitleColorTag) cell->SetTextColorTag(*tags.TitleColorTag);
    if (tags.CommentColorTag) cell->SetCommentColorTag(*tags.CommentColorTag);
    if (tags.BackgroundColorTag) cell->SetNormalColorTag(*tags.BackgroundColorTag);
    if (iconSprite && tags.IconColorTag) iconSprite->colorTag = *tags.IconColorTag;
    UIUtils::ChangeStyleRecursively(&cell->gameObject());
    cell->SetMouseControl(item->isAccessible());
    // No line under the last row of a section before a titled header or at the end.
    const bool lastInSection = index + 1 == ItemCount(section);
    const bool lastSection = section + 1 >= SectionCount();
    // In a section of three rows, the row at index 2 loses its line if the next header takes 30
    // units of space and keeps it if that header takes 0.
    const bool beforeHeader = !lastSection && GetHeaderSpace(section + 1) != 0;
    cell->UpdateBottomSeparator(lastInSection && (lastSection || beforeHeader) ? Menu::SeparatorState::None
                                                                                 : Menu::SeparatorState::Bordered);
    cell->_customHeight = searchProvider->GetItemSpace(*item, *Tab);
    cell->_needLayout = true;
    return cell;
}

// Rows join the back of the shared cache and TakeCell takes from the front; a control that is not
// a ListItem is not cached.
bool SearchList::WillItemDestroy(Control* ctrl, int, int) {
    if (auto* cell = dynamic_cast<ListItem*>(ctrl)) cacheItems().push_back(Engine::Ref<ListItem>(cell));
    return false;
}

bool SearchList::Busy() const {
    return searchView && (searchView->IsClosing() || searchView->IsSwitchingTabs());
}

void SearchList::OnItemClick(int section, int index) {
    auto item = ItemAt(section, index);
    if (!item || !searchProvider || Busy()) return;
    if (searchProvider->GetPlayClickOnItemAudio(tabIndex, section, index)) PlayClick();
    // Opening a group from the row takes the same path as its detail button, including that path's
    // own check for a click sound.
    if (searchProvider->ShouldOpenGroup(*item)) OnItemDetailButtonClick(section, index);
    else searchProvider->SelectItem(*item);
}

void SearchList::OnItemDetailButtonClick(int section, int index) {
    auto item = ItemAt(section, index);
    if (!item || !searchProvider || Busy()) return;
    if (searchProvider->GetPlayClickOnGroupAudio(tabIndex, section, index)) PlayClick();
    // An item without children, or a list without a search view, leaves the click to the provider.
    if (item->Children() && searchView) searchView->OpenTab(item->Children().get(), true);
    else searchProvider->DetailClick(*item);
}

}  // namespace Tarq::Interface
