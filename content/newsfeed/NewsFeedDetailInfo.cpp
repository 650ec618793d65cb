/*
 * Fills the detail page's list from one news item and lays it out. SetNews replaces the texts,
 * block views and link buttons and raises the shouldUpdate flags; the measuring waits for
 * OnLayout, which reads those flags, sizes the rows and, if texts changed, has the list rebuilt
 * from the top. A cleared layout flag asks for everything to be measured again, as after a
 * rotation. The list pulls its rows through ItemCount, GetItemSpace and CreateItem, which must
 * agree on what each index means.
 */
#include "content/newsfeed/NewsFeedDetailInfo.h"

#include <algorithm>

#include "content/newsfeed/BlockProvider.h"
#include "content/newsfeed/NewsFeedFormatter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/Localization.h"
#include "framework/Orientation.h"
#include "framework/ServiceInitializer.h"
#include "render/stars/IAudio.h"
#include "services/SafeZones.h"
#include "ui/core/UIUtils.h"

namespace Tarq::Interface::NewsFeed {

using Service::NewsFeed::NewsFeedFormatter;
using Service::NewsFeed::NewsFeedItem;

namespace {

// Silent when no audio service is registered.
void PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<Sky::Stars::IAudio>()) audio->PlayClick();
}

// The first text below the node (the node's own first).
SpriteText* FirstText(Engine::GameObject& node) {
    if (auto* t = node.GetComponent<SpriteText>()) return t;
    for (Engine::GameObject* child : node.children())
        if (auto* t = FirstText(*child)) return t;
    return nullptr;
}

// A null control counts as hidden. Only the object's own active flag is looked at, not its
// parents'.
bool Shown(const Control* c) { return c && c->gameObject().activeSelf(); }

}  // namespace

void NewsFeedDetailInfo::Awake() {
    ListControl::Awake();
    _newsFeedProvider = ServiceInitializer::Instance<Service::NewsFeed::INewsFeedProvider>();
    if (auto* o = Orientation::Instance()) _orientation = o->OrientationChanged.Subscribe([this] { OrientationChanged(); });
    // Called once by hand, because the subscription reports only later changes and maxInset is
    // needed from the start.
    OrientationChanged();
    iconPrefabs = {pellionIconPrefab, mirosaIconPrefab, appStoreIconPrefab,
                   googlePlayIconPrefab, webIconPrefab, videoIconPrefab};
}

// The subscribed lambdas hold a bare this, so their connections are dropped here, before the
// object goes away.
void NewsFeedDetailInfo::OnDestroy() {
    _orientation.reset();
    _blockLinks.clear();
    _copyrightLink.reset();
}

void NewsFeedDetailInfo::OrientationChanged() {
    // The inset is divided by the pixel scale to get points: 102 pixels at scale 3 make 34.
    maxInset = SafeZones::GetInterfaceSafeZoneInsets().bottom / PixelScale();
    shouldUpdateLinks = true;
    layout = false;
}

void NewsFeedDetailInfo::SetNews(const NewsFeedItem& news, bool translated) {
    SetTexts(news, translated);
    ResetContent();
    ScrollToItem(0, 0, false);
}

// Leaves the scroll position to SetNews. Where the formatter has no original name or description,
// the item's plain Name or Description is shown instead.
void NewsFeedDetailInfo::SetTexts(const NewsFeedItem& news, bool translated) {
    if (titleControl)
        titleControl->SetText(translated ? NewsFeedFormatter::FormatName(news)
                                         : NewsFeedFormatter::FormatOriginalName(news).value_or(news.Name));
    if (dateControl) dateControl->SetText(NewsFeedFormatter::FormatDate(news));
    std::string body;
    // The switch link is put in front of the body as ordinary link text, so it becomes part of the
    // parsed blocks and its tap arrives in OnHref like that of other links. Its caption names the
    // other state: a translated text offers the original.
    if (NewsFeedFormatter::IsAutoTranslated(news))
        body = std::string("<a href=\"") + NewsFeedDetailMetrics::TranslateHref + "\">" +
               Localization::Localize(translated ? "COMMON_SHOW_ORIGINAL" : "COMMON_SHOW_TRANSLATED", "common") +
               "</a>\n\n";
    body += translated ? NewsFeedFormatter::FormatDescription(news)
                       : NewsFeedFormatter::FormatOriginalDescription(news).value_or(news.Description);
    shouldUpdateText = true;
    // The old views must go first: BuildBlocks overwrites infoBlockViews without destroying what
    // it pointed to, and appends to _blockLinks.
    DestroyNewsBlocks();
    BuildBlocks(body);
    newsID = news.ShortID();
    _copyrightText = news.Copyright.Author.value_or("");
    // Comes after BuildBlocks, which creates the sprite. Without an author the text is empty, not
    // left over from the previous item.
    if (copyrightSpriteText) copyrightSpriteText->SetText(_copyrightText);
    shouldUpdateCopyright = true;
    SetLinks(news);
    layout = false;
}

// Expects DestroyNewsBlocks to have run. infoBlockViews stays parallel to infoBlocks, with null
// for a block that got no view. The raw pointers in shown point into infoBlocks, which must not
// change during the loop.
void NewsFeedDetailInfo::BuildBlocks(const std::string& body) {
    infoBlocks = Markdown::MarkdownParser::Parse(body);
    infoBlockViews.assign(infoBlocks.size(), nullptr);
    // Blocks without a template are left out, and do not count as the previous block.
    std::vector<const Markdown::IBlock*> shown;
    // The index in infoBlocks of each shown block. If the second of three blocks has no template,
    // slots is {0, 2}: the view made for k = 1 goes to infoBlockViews[2], and entry 1 stays null
    // and takes no height.
    std::vector<size_t> slots;
    for (size_t i = 0; i < infoBlocks.size(); ++i)
        if (BlockProvider::Prefab(infoBlocks[i].get(), BlockProvider::PrefabType::NewsFeed)) {
            shown.push_back(infoBlocks[i].get());
            slots.push_back(i);
        }
    const std::vector<float> spaces = NewsFeedDetailMetrics::BlockSpaces(shown, spacing);
    for (size_t k = 0; k < shown.size(); ++k) {
        InfoBlock* view = BlockProvider::Create(shown[k], BlockProvider::PrefabType::NewsFeed, &gameObject());
        if (!view) continue;
        // The intro size goes to the first block that has a template, which need not be the first
        // one parsed.
        if (k == 0 && _introEnabled) view->UpdateFontSizeTag("newsfeedInfoBlockPreviewTextSize");
        UIUtils::ChangeStyleRecursively(&view->gameObject());
        view->SetTopSpace(spaces[k]);
        view->gameObject().SetActive(false);
        view->Init(*shown[k]);
        _blockLinks.push_back(
            view->OpenHref.Subscribe([this](SpriteText*, const OpenHrefEventsArg& args) { OnHref(args.Href); }));
        infoBlockViews[slots[k]] = view;
    }
    if (copyrightControlItemPrefab)
        if (Engine::GameObject* made = copyrightControlItemPrefab->Instantiate(&gameObject())) {
            made->SetActive(false);
            copyrightControlItem = made->GetComponent<Control>();
            copyrightSpriteText = FirstText(*made);
            if (copyrightSpriteText) {
                copyrightSpriteText->SetText(_copyrightText);
                _copyrightLink = copyrightSpriteText->OpenHref.Subscribe(
                    [this](SpriteText*, const OpenHrefEventsArg& args) { OnHref(args.Href); });
            }
        }
}

// Connections are dropped before the controls they listen to, and the views are destroyed before
// the blocks they were made from. Does nothing harmful when there are no blocks yet, as on the
// first SetTexts.
void NewsFeedDetailInfo::DestroyNewsBlocks() {
    _blockLinks.clear();
    for (InfoBlock* view : infoBlockViews)
        if (view) Engine::GameObject::Destroy(&view->gameObject());
    infoBlockViews.clear();
    infoBlocks.clear();
    _copyrightLink.reset();
    if (copyrightControlItem) Engine::GameObject::Destroy(&copyrightControlItem->gameObject());
    copyrightControlItem = nullptr;
    copyrightSpriteText = nullptr;
    // The cells the list holds are gone with them.
    ResetContent();
}

void NewsFeedDetailInfo::SetLinks(const NewsFeedItem& news) {
    // The buttons are reused from item to item, so all are hidden first and only those that get a
    // link come back.
    for (Button* b : buttons)
        if (b) b->gameObject().SetActive(false);
    // Actions win over Links: if there is a single action, no link is shown. Actions beyond the
    // number of buttons are dropped, so five actions on three buttons show the first three.
    if (!news.Actions.empty()) {
        const size_t n = std::min(buttons.size(), news.Actions.size());
        for (size_t i = 0; i < n; ++i) {
            const auto& action = news.Actions[i];
            ShowButton(buttons[i], action.Title, action.IconName, action.Url, action.Title);
        }
        shouldUpdateLinks = true;
        return;
    }
    size_t next = 0;
    // next runs on across the buttons and skips unrelated links. With related links at 0 and 2
    // only, the first button takes link 0 and the second link 2; the remaining buttons stay
    // hidden.
    for (Button* b : buttons) {
        while (next < news.Links.size() && !news.Links[next].IsRelated()) ++next;
        if (next >= news.Links.size()) break;
        const auto& link = news.Links[next++];
        ShowButton(b, NewsFeedFormatter::FormatLinkTitle(link), NewsFeedFormatter::FormatIcon(link).value_or(""),
                   *link.Url, link.Title.value_or(""));
    }
    shouldUpdateLinks = true;
}

void NewsFeedDetailInfo::ShowButton(Button* button, const std::string& caption, const std::string& iconName,
                                    const std::string& url, const std::string& title) {
    if (!button) return;
    button->gameObject().SetActive(true);
    SpriteText* text = FirstText(button->gameObject());
    if (text) text->SetText(caption);
    ActionIconLayout(button, text, iconName);
    // Without clearing, a reused button would also open the address of the item shown before.
    button->OnButtonClick.clear();
    // The address and title are copied into the handler, since the strings passed in belong to the
    // news item. newsID is read at the time of the tap and stands in for an empty title.
    button->OnButtonClick.push_back([this, url, title](Button*) {
        PlayClick();
        if (_newsFeedProvider) _newsFeedProvider->OpenUrl(url, "ButtonOld", title.empty() ? newsID : title);
    });
}

std::shared_ptr<Engine::ObjectTemplate> NewsFeedDetailInfo::IconPrefab(const std::string& iconName) const {
    // Points to the members to avoid copying the shared pointers. Names must match exactly,
    // including case; a known name whose template is not set gives null just like an unknown one.
    const std::pair<const char*, const std::shared_ptr<Engine::ObjectTemplate>*> table[] = {
        {"Pellion2", &pellionIconPrefab},         {"Mirosa2", &mirosaIconPrefab},
        {"AppStore", &appStoreIconPrefab},        {"GooglePlay", &googlePlayIconPrefab},
        {"Web", &webIconPrefab},                  {"Video", &videoIconPrefab},
        {"Infographics", &infographicsIconPrefab}, {"Quiz", &quizIconPrefab}};
    for (const auto& [name, prefab] : table)
        if (iconName == name) return *prefab;
    return nullptr;
}

void NewsFeedDetailInfo::ActionIconLayout(Button* button, SpriteText* caption, const std::string& iconName) {
    // Goes over a copy of the child list, as destroying a child may alter the list itself. The old
    // icon is recognised by its name, which is why the new one is named "Icon" below.
    for (Engine::GameObject* child : std::vector<Engine::GameObject*>(button->gameObject().children()))
        if (child->name() == "Icon") Engine::GameObject::Destroy(child);
    auto prefab = IconPrefab(iconName);
    Engine::GameObject* made = prefab ? prefab->Instantiate(&button->gameObject()) : nullptr;
    Control* icon = made ? made->GetComponent<Control>() : nullptr;
    if (icon) {
        made->SetName("Icon");
        made->transform().SetLocalPosition({0, 0, -1});
        UIUtils::ChangeStyleRecursively(made);
        // Moves the caption clear of the icon: margins of 8 and 4 around a 24 wide icon give 36.
        // Without an icon the caption gets equal margins on both sides.
        if (caption) caption->BorderMin.x = icon->BorderMin.x + icon->BorderMax.x + icon->DesignSize.x;
    } else {
        if (made) Engine::GameObject::Destroy(made);
        if (caption) caption->BorderMin.x = caption->BorderMax.x;
    }
}

void NewsFeedDetailInfo::OnHref(const std::string& href) {
    if (NewsFeedDetailMetrics::IsTranslateHref(href)) {
        OnTranslateClicked.Raise();
        return;
    }
    if (_newsFeedProvider) _newsFeedProvider->OpenUrl(href, "TextHref", newsID);
}

float NewsFeedDetailInfo::EndPoint() {
    const Engine::Vector2 s = ListSize();
    return NewsFeedDetailMetrics::EndPoint(s.x, s.y, Row1Height());
}

float NewsFeedDetailInfo::TextControlItemsHeight() const {
    float sum = 0;
    for (const InfoBlock* view : infoBlockViews)
        if (view) sum += view->DesignSize.y;
    return sum;
}

// For example, a row offset of 500 with the list scrolled by 120 and no minInset gives 380. Before
// the list has offsets, the control's margin or the resting place is used.
float NewsFeedDetailInfo::Row1Top() {
    // Where the list places row 1 now: its top margin while it is shown, and where it would be
    // once scrolled out of sight (its margin then keeps the last place it was shown at).
    if (!itemOffsets.empty() && itemOffsets[0].size() > 1) return itemOffsets[0][1] - scrollPosition + minInset;
    return viewControlItem ? viewControlItem->BorderMax.y : EndPoint();
}

float NewsFeedDetailInfo::FakeOffset() {
    const Engine::Vector2 s = ListSize();
    return NewsFeedDetailMetrics::FakeOffset(s.x, s.y, Row1Height(), TextControlItemsHeight(), CopyrightHeight(),
                                             Row1Top());
}

int NewsFeedDetailInfo::ItemCount(int section) {
    return section == 0 ? static_cast<int>(infoBlockViews.size()) + 3 : 0;
}

float NewsFeedDetailInfo::GetItemSpace(int section, int index) {
    if (section != 0 || index < 0) return 0;
    const int n = static_cast<int>(infoBlockViews.size());
    if (index == 0) return std::ceil(EndPoint());
    if (index == 1) return Row1Height();
    if (index <= n + 1) {
        InfoBlock* view = infoBlockViews[static_cast<size_t>(index - 2)];
        if (!view) return 0;
        // The height is also stored in the view, because TextControlItemsHeight adds up DesignSize
        // and must match what the list was told.
        view->DesignSize.y = view->TextHeight();
        return view->DesignSize.y;
    }
    if (index == n + 2) return CopyrightHeight();
    return 0;
}

// Hands out controls that already exist and makes none. They stay owned by this class, and
// WillItemDestroy refuses their destruction, so rows can scroll away and return.
Control* NewsFeedDetailInfo::CreateItem(int section, int index) {
    if (section != 0 || index < 0) return nullptr;
    const int n = static_cast<int>(infoBlockViews.size());
    if (index == 0) return fakeControlItem;
    if (index == 1) return viewControlItem;
    if (index <= n + 1) return infoBlockViews[static_cast<size_t>(index - 2)];
    if (index == n + 2) return copyrightControlItem;
    return nullptr;
}

// The order matters: row 1 is put together from top to bottom, its height feeds FakeOffset, and
// only then are the button widths and text rows measured.
void NewsFeedDetailInfo::OnLayout() {
    ListControl::OnLayout();
    const Engine::Vector2 s = ListSize();
    const float W = s.x;
    const bool landscape = s.x > s.y;
    if (fakeControlItem) fakeControlItem->DesignSize.y = std::ceil(EndPoint());
    if (!layout) {
        if (titleControl) titleControl->SetExpectedWidth(W - titleControl->BorderMin.x - titleControl->BorderMax.x);
        if (dateControl) dateControl->SetExpectedWidth(W - dateControl->BorderMin.x - dateControl->BorderMax.x);
    }
    // Row 1: title, date below it, the buttons, the arrow.
    const float titleBlock = titleControl ? titleControl->DesignSize.y + titleControl->BorderMin.y + titleControl->BorderMax.y : 0;
    if (dateControl) dateControl->BorderMax.y = titleBlock;
    if (textContainer)
        textContainer->DesignSize.y = titleBlock + (dateControl ? dateControl->DesignSize.y + dateControl->BorderMin.y : 0);
    float total = 0;
    bool anyShown = false;
    for (Button* b : buttons)
        if (Shown(b)) {
            // Shown buttons are set side by side, each offset by the widths before it: 90 and 70
            // wide give offsets 0 and 90 and a total of 160.
            b->BorderMax.x = total;
            total += b->DesignSize.x;
            anyShown = true;
        }
    if (buttonsContainer) {
        // In landscape the buttons share the date's line; in portrait they go below the texts and
        // are centred, so a total of 160 in a width of 320 leaves 80.
        if (landscape) {
            buttonsContainer->BorderMax.x = 0;
            buttonsContainer->BorderMax.y = titleBlock;
        } else {
            buttonsContainer->BorderMax.x = WholePixel((W - total) * 0.5f);
            buttonsContainer->BorderMax.y =
                textContainer ? textContainer->DesignSize.y + textContainer->BorderMin.y + textContainer->BorderMax.y : 0;
        }
    }
    if (arrowControl && viewControlItem) {
        const float textBlock =
            textContainer ? textContainer->DesignSize.y + textContainer->BorderMin.y + textContainer->BorderMax.y : 0;
        arrowControl->BorderMax.y = anyShown && buttonsContainer
                                        ? buttonsContainer->DesignSize.y + buttonsContainer->BorderMax.y
                                        : textBlock;
        // The arrow is the lowest part of row 1, so its bottom sets the row's height. This has to
        // be done before FakeOffset, which reads it through Row1Height.
        viewControlItem->DesignSize.y = arrowControl->DesignSize.y + arrowControl->BorderMax.y + arrowControl->BorderMin.y;
    }
    const float a = FakeOffset();
    if (backgrounds && fakeControlItem) {
        // Row 0's bottom edge is row 1's top.
        backgrounds->SetFakeItemSpace(Row1Top());
        backgrounds->SetOffset(a);
    }
    if (arrowControl) {
        // Turns the offset 0 to 1 into -1 to 1. The fourth power makes the arrow full at both ends
        // and faint between: an offset of 0.75 gives 0.5 and an alpha of 0.0625. At 0.5 it is
        // invisible, which hides the flip done below.
        const float reach = (a - 0.5f) * 2;
        arrowControl->alpha = SafeZones::GetInterfaceSafeZoneInsets().bottom > 0 ? 0
                              : CanScrollContent()                               ? reach * reach * reach * reach
                                                                                 : 0;
        arrowControl->transform().SetLocalScale({1, a >= 0.5f ? 1.0f : -1.0f, 1});
    }
    if (!layout || shouldUpdateLinks) {
        shouldUpdateLinks = false;
        // One entry per button, empty for a hidden one, so that fitted[i] belongs to buttons[i].
        std::vector<std::optional<float>> widths;
        for (Button* b : buttons) {
            SpriteText* caption = b && Shown(b) ? FirstText(b->gameObject()) : nullptr;
            if (caption)
                widths.emplace_back(caption->GetTextWidth(caption->Text()) + caption->BorderMin.x + caption->BorderMax.x +
                                    spacing.inList * 0.5f);
            else
                widths.emplace_back(std::nullopt);
        }
        // In landscape the date stands on the buttons' line, so its width is kept free.
        const float reserved = landscape && dateControl ? dateControl->GetTextWidth(dateControl->Text()) +
                                                              dateControl->BorderMin.x + dateControl->BorderMax.x
                                                        : 0;
        const std::vector<float> fitted = NewsFeedDetailMetrics::ButtonWidths(widths, W, reserved);
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]) buttons[i]->DesignSize.x = fitted[i];
    }
    bool rebuild = false;
    if (shouldUpdateText || !layout) {
        shouldUpdateText = false;
        for (InfoBlock* view : infoBlockViews)
            if (view) {
                view->UpdateTextMaterial();
                // A block waits out of sight: its text is measured now, not at its first layout.
                view->UpdateSize(W);
                if (view->text) view->text->LayoutText();
                // Repeated so that the size is taken with the text already laid out at this width.
                view->UpdateSize(W);
            }
        rebuild = true;
    }
    if (copyrightSpriteText && copyrightControlItem) {
        if (shouldUpdateCopyright || !layout) {
            shouldUpdateCopyright = false;
            UIUtils::ChangeStyleRecursively(&copyrightSpriteText->gameObject());
            if (copyrightSpriteText->Text().empty()) copyrightSpriteText->DesignSize.y = 0;
            rebuild = true;
        }
        copyrightSpriteText->BorderMin.y = copyrightSpriteText->BorderMax.y = spacing.aroundList;
        // The width is set before the height is read, as wrapping decides the height. A text 14
        // high with an aroundList of 10 makes a row of 34 before rounding.
        copyrightSpriteText->SetExpectedWidth(W - copyrightSpriteText->BorderMin.x - copyrightSpriteText->BorderMax.x);
        copyrightControlItem->DesignSize.y =
            EvenSize(WholePixel(copyrightSpriteText->DesignSize.y + 2 * spacing.aroundList));
    }
    // The first list pass used the old heights, so the list is emptied, returned to the top and
    // laid out again. Calling the base version keeps this method from running into itself.
    if (rebuild) {
        layout = true;
        ResetContent();
        ScrollToItem(0, 0, false);
        ListControl::OnLayout();
    }
}

}  // namespace Tarq::Interface::NewsFeed
