/*
 * Tells the component registry how scene data fills the parts of the news screens: which names
 * each component answers to and where each value is stored. References arrive as nodes and are
 * resolved to the component wanted on that node, while prefab paths are loaded as templates at the
 * moment the property is set. The helpers wrap a builder to add properties that several components
 * share. Registration has to run before a template that uses these component names is
 * instantiated, and the property names are the contract with that data.
 */
#include "content/newsfeed/NewsFeedComponents.h"

#include "content/media/AlphaAnimator.h"
#include "content/media/BlurredSequentialView.h"
#include "content/media/Loader.h"
#include "content/media/MediaPicture.h"
#include "content/media/SimpleAnimator.h"
#include "content/newsfeed/DetailBackrounds.h"
#include "content/newsfeed/InfoBlock.h"
#include "content/newsfeed/NewsFeedDetailInfo.h"
#include "content/newsfeed/NewsFeedDetailView.h"
#include "content/newsfeed/NewsFeedList.h"
#include "content/newsfeed/NewsFeedView.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "ui/core/InterfaceComponents.h"

namespace Tarq::Interface::NewsFeed {
namespace {

using Engine::GameObject;

// A null node gives a null pointer, so a reference left empty in the scene clears the member. The
// same happens when the node lacks the wanted component, and nothing is logged.
template <typename T>
T* Of(GameObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}

// A path that cannot be loaded is logged and null is returned, so the component loses that one
// prefab while its other properties are still set.
std::shared_ptr<Engine::ObjectTemplate> TemplateNamed(const std::string& path) {
    auto t = Engine::Resources::Load<Engine::ObjectTemplate>(path);
    if (!t) Engine::Log::Warning("RegisterNewsFeedComponents: no template " + path);
    return t;
}

// The spellings accepted in scene data. A new ScaleMode needs a row here, otherwise its name is
// refused with a warning.
const std::vector<std::pair<std::string, ScaleMode>>& ScaleModes() {
    static const std::vector<std::pair<std::string, ScaleMode>> modes = {
        {"SCALE_FILL", ScaleMode::SCALE_FILL},
        {"ASPECT_FILL", ScaleMode::ASPECT_FILL},
        {"ASPECT_FIT", ScaleMode::ASPECT_FIT},
        {"ASPECT_FILL_TO_FIT", ScaleMode::ASPECT_FILL_TO_FIT},
        {"ASPECT_FILL_TO_FIT_CALINFO", ScaleMode::ASPECT_FILL_TO_FIT_CALINFO},
        {"ASPECT_FILLPIXELPERF", ScaleMode::ASPECT_FILLPIXELPERF},
        {"ASPECT_FILLPIXELPERF_TO_FIT", ScaleMode::ASPECT_FILLPIXELPERF_TO_FIT},
        {"ASPECT_FILLPIXELPERF_TO_FIT_CALINFO", ScaleMode::ASPECT_FILLPIXELPERF_TO_FIT_CALINFO},
        {"DEFAULT", ScaleMode::DEFAULT}};
    return modes;
}

// Fits any component with a scaleMode member. It returns nothing, so it has to be the outermost
// call, with the component's other properties already chained on the builder it receives.
template <typename C>
void WithScaleMode(Engine::ComponentTypeBuilder<C> b) {
    b.template Property<std::string>("scaleMode", [](C& c, const std::string& name) {
        for (const auto& [n, mode] : ScaleModes())
            if (n == name) {
                c.scaleMode = mode;
                return;
            }
        // Reached only when no row matched, and the component then keeps the mode it had:
        // "aspect_fit" in lower case changes nothing, as the comparison is exact.
        Engine::Log::Warning("RegisterNewsFeedComponents: unknown scale mode " + name);
    });
}

}  // namespace

void RegisterNewsFeedComponents() {
    using Engine::ComponentRegistry;
    InfoBlock::RegisterComponents();

    WithScaleMode(WithControl(ComponentRegistry::Register<SimpleAnimator>("SimpleAnimator"))
                      .Property<GameObject*>("sprite", [](SimpleAnimator& a, GameObject* o) { a.sprite = Of<SpriteBase>(o); }));
    // The two picture sprites may be of any SpriteBase kind, but blurImageSprite is looked up as a
    // Sprite; a node with only some other kind of sprite binds null there.
    WithScaleMode(
        WithControl(ComponentRegistry::Register<BlurredSequentialView>("BlurredSequentialView"))
            .Property<GameObject*>("sprite1", [](BlurredSequentialView& v, GameObject* o) { v.sprite1 = Of<SpriteBase>(o); })
            .Property<GameObject*>("sprite2", [](BlurredSequentialView& v, GameObject* o) { v.sprite2 = Of<SpriteBase>(o); })
            .Property<GameObject*>("blurImageSprite",
                                   [](BlurredSequentialView& v, GameObject* o) { v.blurImageSprite = Of<Sprite>(o); })
            .Field("downsample", &BlurredSequentialView::downsample)
            .Field("blurIterations", &BlurredSequentialView::blurIterations)
            .Field("blurSize", &BlurredSequentialView::blurSize));
    // This component and the next two are registered without WithControl, so they do not get the
    // properties it shares among controls.
    ComponentRegistry::Register<AlphaAnimator>("AlphaAnimator")
        .Property<GameObject*>("view", [](AlphaAnimator& a, GameObject* o) { a.view = Of<SequentialView>(o); })
        .Field("alphaEffect", &AlphaAnimator::alphaEffect)
        .Field("effectTime", &AlphaAnimator::effectTime);
    ComponentRegistry::Register<Loader>("Loader").Field("loadingLimit", &Loader::loadingLimit);
    ComponentRegistry::Register<MediaPicture>("MediaPicture")
        .Field("autoResize", &MediaPicture::autoResize)
        .Field("tryFastLoad", &MediaPicture::tryFastLoad);

    // The middle part has to be a Sprite9; a node with a plain Sprite there leaves mid null.
    WithControl(ComponentRegistry::Register<DetailBackrounds>("DetailBackrounds"))
        .Property<GameObject*>("top", [](DetailBackrounds& b, GameObject* o) { b.top = Of<Sprite>(o); })
        .Property<GameObject*>("mid", [](DetailBackrounds& b, GameObject* o) { b.mid = Of<Sprite9>(o); })
        .Property<GameObject*>("bot", [](DetailBackrounds& b, GameObject* o) { b.bot = Of<Sprite>(o); });

    using Info = NewsFeedDetailInfo;
    // Kept in a variable because the icon prefabs are added to the same builder in a loop further
    // down.
    auto info = WithControl(ComponentRegistry::Register<Info>("NewsFeedDetailInfo"));
    // The space properties use setters because they write into the nested spacing struct, which a
    // pointer to a member of the component cannot reach.
    info.Property<GameObject*>("fakeControlItem", [](Info& i, GameObject* o) { i.fakeControlItem = Of<Button>(o); })
        .Property<GameObject*>("viewControlItem", [](Info& i, GameObject* o) { i.viewControlItem = Of<Control>(o); })
        .Property<GameObject*>("textContainer", [](Info& i, GameObject* o) { i.textContainer = Of<Control>(o); })
        .Property<GameObject*>("titleControl", [](Info& i, GameObject* o) { i.titleControl = Of<SpriteText>(o); })
        .Property<GameObject*>("dateControl", [](Info& i, GameObject* o) { i.dateControl = Of<SpriteText>(o); })
        .Property<GameObject*>("arrowControl", [](Info& i, GameObject* o) { i.arrowControl = Of<Control>(o); })
        .Property<GameObject*>("buttonsContainer", [](Info& i, GameObject* o) { i.buttonsContainer = Of<Control>(o); })
        .Property<std::vector<GameObject*>>("buttons",
                                            [](Info& i, std::vector<GameObject*> list) {
                                                // The list replaces the earlier one, so setting the
                                                // property twice does not double the buttons.
                                                i.buttons.clear();
                                                // A node without a Button is stored as null rather
                                                // than skipped, so positions match the scene's list:
                                                // three nodes of which the second has none give
                                                // button, null, button. Code that walks the list has
                                                // to allow for null.
                                                for (GameObject* o : list) i.buttons.push_back(Of<Button>(o));
                                            })
        .Property<GameObject*>("backgrounds", [](Info& i, GameObject* o) { i.backgrounds = Of<DetailBackrounds>(o); })
        .Property<float>("spaceAroundList", [](Info& i, float v) { i.spacing.aroundList = v; })
        .Property<float>("spaceInList", [](Info& i, float v) { i.spacing.inList = v; })
        .Property<float>("spaceBetweenHeaderAndText", [](Info& i, float v) { i.spacing.betweenHeaderAndText = v; })
        .Property<float>("spaceBeforeH2", [](Info& i, float v) { i.spacing.beforeH2 = v; })
        .Property<float>("spaceBeforeH3", [](Info& i, float v) { i.spacing.beforeH3 = v; })
        .Field("introEnabled", &Info::_introEnabled)
        .Property<std::string>("copyrightControlItemPrefab",
                               [](Info& i, const std::string& p) { i.copyrightControlItemPrefab = TemplateNamed(p); });
    // Pairs of scene name and member, so that the icons share one setter; a further icon needs
    // only its member and a row here.
    const std::pair<const char*, std::shared_ptr<Engine::ObjectTemplate> Info::*> icons[] = {
        {"pellionIconPrefab", &Info::pellionIconPrefab},     {"mirosaIconPrefab", &Info::mirosaIconPrefab},
        {"appStoreIconPrefab", &Info::appStoreIconPrefab},   {"googlePlayIconPrefab", &Info::googlePlayIconPrefab},
        {"webIconPrefab", &Info::webIconPrefab},             {"videoIconPrefab", &Info::videoIconPrefab},
        {"infographicsIconPrefab", &Info::infographicsIconPrefab}, {"quizIconPrefab", &Info::quizIconPrefab}};
    // The setter runs after this function has returned, when the local table is gone, so the
    // member pointer is copied into the lambda. The init capture is also needed because a
    // structured binding cannot be captured directly before C++20.
    for (const auto& [name, member] : icons)
        info.Property<std::string>(name, [member = member](Info& i, const std::string& p) { i.*member = TemplateNamed(p); });

    using Detail = NewsFeedDetailView;
    // Each reference looks for its own component type, so pictureControl and mediaPicture may name
    // the same node if it carries both a Scaler and a MediaPicture.
    WithControl(ComponentRegistry::Register<Detail>("NewsFeedDetailView"))
        .Property<GameObject*>("pictureControl", [](Detail& d, GameObject* o) { d.pictureControl = Of<Scaler>(o); })
        .Property<GameObject*>("mediaPicture", [](Detail& d, GameObject* o) { d.mediaPicture = Of<MediaPicture>(o); })
        .Property<GameObject*>("infoControl", [](Detail& d, GameObject* o) { d.infoControl = Of<Info>(o); })
        .Property<GameObject*>("bar", [](Detail& d, GameObject* o) { d.bar = Of<NavigationBar>(o); })
        .Field("imageAspect", &Detail::imageAspect);

    // Both prefabs are loaded when the property is set, not when a row is first made, so a wrong
    // path shows up in the log while the screen is being built. These two names begin with a
    // capital, unlike most others here.
    WithControl(ComponentRegistry::Register<NewsFeedList>("NewsFeedList"))
        .Field("itemHeight", &NewsFeedList::itemHeight)
        .Property<std::string>("ItemPrefab", [](NewsFeedList& l, const std::string& p) { l.ItemPrefab = TemplateNamed(p); })
        .Property<std::string>("PicturePrefab",
                               [](NewsFeedList& l, const std::string& p) { l.PicturePrefab = TemplateNamed(p); });

    // Joins the list and the detail view registered above into one screen. The names "wheel",
    // "errorMessage" and "openingTime" differ from their members by the leading underscore; scene
    // data depends on the names given here, so a member can be renamed without touching it.
    WithControl(ComponentRegistry::Register<NewsFeedView>("NewsFeedView"))
        .Property<GameObject*>("bar", [](NewsFeedView& v, GameObject* o) { v.bar = Of<NavigationBar>(o); })
        .Property<GameObject*>("list", [](NewsFeedView& v, GameObject* o) { v.list = Of<NewsFeedList>(o); })
        .Property<GameObject*>("detailBar", [](NewsFeedView& v, GameObject* o) { v.detailBar = Of<NavigationBar>(o); })
        .Property<GameObject*>("detailBarBackground",
                               [](NewsFeedView& v, GameObject* o) { v.detailBarBackground = Of<Control>(o); })
        .Property<GameObject*>("detail", [](NewsFeedView& v, GameObject* o) { v.detail = Of<Detail>(o); })
        .Property<GameObject*>("wheel", [](NewsFeedView& v, GameObject* o) { v._wheel = Of<Control>(o); })
        .Property<GameObject*>("errorMessage", [](NewsFeedView& v, GameObject* o) { v._errorMessage = Of<SpriteText>(o); })
        .Property<float>("openingTime", [](NewsFeedView& v, float t) { v._openingTime = t; });
}

}  // namespace Tarq::Interface::NewsFeed
