/*
 * Exercises the registry from start-up walk to lookup, using small services of each kind: plain,
 * component, singleton and data asset, plus some whose creation fails. SetUp empties the registry
 * and registers the classes by name, and Start creates a ServiceInitializer, whose walk is
 * finished when Start returns. Tests then compare three records: the names in created, the
 * captured error log and what Instance finds. The last test runs the same walk with the
 * framework's own services.
 */
#include "framework/ServiceInitializer.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "framework/CrashReportHelper.h"
#include "framework/Singleton.h"
#include "framework/TestSupport.h"
#include "framework/TracedException.h"

namespace Tarq {
namespace {

// Creation order across all services of a test. It is a global that outlives the test, so SetUp
// has to clear it.
std::vector<std::string> created;

// Has no registered name, so a lookup by this type has to find an object of a derived class.
class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Hello() const = 0;
};

class PlainService : public IGreeter {
public:
    PlainService() { created.push_back("PlainService"); }
    std::string Hello() const override { return "plain"; }
};

// A second implementation, so that the order of registration shows in which greeting comes back.
class SecondGreeter : public IGreeter {
public:
    SecondGreeter() { created.push_back("SecondGreeter"); }
    std::string Hello() const override { return "second"; }
};

// Looks up, in its constructor, a service that stands earlier in the walk.
class Dependent {
public:
    Dependent() : greeter(ServiceInitializer::Instance<IGreeter>()) { created.push_back("Dependent"); }
    // Not owned; null if no greeter was registered when this object was built.
    IGreeter* greeter;
};

class ComponentService : public Engine::Component, public IGreeter {
public:
    std::string Hello() const override { return "component"; }
protected:
    // Records in Awake, which shows that the engine had added the component and run its hook
    // during the walk.
    void Awake() override { created.push_back("ComponentService"); }
};

// Adds nothing to created, so it does not appear in the expected order.
class SingletonService : public Singleton<SingletonService> {};

class Settings : public DataAsset {
public:
    int value = 7;
};

// Fails with a logic_error that wraps a TracedException. The trace has 753 characters, 750 of "t"
// and then "END", so cutting it to 700 must lose the end.
class Throws {
public:
    Throws() {
        try {
            throw TracedException("inner broke", std::string(750, 't') + "END");
        } catch (...) {
            // Has to be called inside the handler: it captures the exception being handled as the
            // inner one.
            std::throw_with_nested(std::logic_error("outer broke"));
        }
    }
};

// Fails in an engine hook and not in a constructor, so it reaches CreateInstance's handler through
// the hook failure scope.
class AwakeThrows : public Engine::Component {
protected:
    void Awake() override { throw std::runtime_error("no awake"); }
};

// Has no default constructor, so it is registered as not valid and its factory returns null.
class NeedsArgument {
public:
    explicit NeedsArgument(int) {}
};

// Its full name does not begin with "Engine::", so the template walk registers it.
class TemplatePart : public Engine::Component {};

class ServiceInitializerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Testing::EngineTest::SetUp();
        // The tables are static and would otherwise carry entries from one test into the next.
        ServiceInitializer::ResetForTesting();
        created.clear();
        ServiceInitializer::RegisterClass<PlainService>("Test.PlainService");
        ServiceInitializer::RegisterClass<SecondGreeter>("Test.SecondGreeter");
        ServiceInitializer::RegisterClass<Dependent>("Test.Dependent");
        ServiceInitializer::RegisterClass<ComponentService>("Test.ComponentService");
        ServiceInitializer::RegisterClass<SingletonService>("Test.SingletonService");
        ServiceInitializer::RegisterClass<Settings>("Test.Settings");
        ServiceInitializer::RegisterClass<Throws>("Test.Throws");
        ServiceInitializer::RegisterClass<AwakeThrows>("Test.AwakeThrows");
        ServiceInitializer::RegisterClass<NeedsArgument>("Test.NeedsArgument");
    }
    void TearDown() override {
        Testing::EngineTest::TearDown();
        // Component entries hold raw pointers to scene objects, so they are dropped along with the
        // test's scene.
        ServiceInitializer::ResetForTesting();
    }
    static std::shared_ptr<InitializerGroup> Group(std::vector<std::string> classes,
                                                   std::vector<const ObjectTemplate*> templates = {}) {
        auto g = std::make_shared<InitializerGroup>();
        g->SetClasses(std::move(classes));
        g->SetTemplates(std::move(templates));
        return g;
    }
    Engine::GameObject& Start(std::vector<std::shared_ptr<InitializerGroup>> groups) {
        auto& object = Engine::GameObject::Create("Services");
        // The groups go in through the constructor because Awake walks them while the component is
        // being added; setting them afterwards would be too late.
        object.AddComponent<ServiceInitializer>(std::move(groups));
        return object;
    }
};

TEST_F(ServiceInitializerTest, WalkCreatesEachKindInOrderOnceAndSkipsUnknownNames) {
    // The empty name is skipped silently, the missing one logs the single error, and the second
    // mention of the plain service creates nothing.
    auto& root = Start({Group({"", "Test.PlainService", "Test.Missing", "Test.Dependent", "Test.ComponentService"}),
                        Group({"Test.PlainService", "Test.SingletonService", "Test.Settings"})});
    EXPECT_EQ(created, (std::vector<std::string>{"PlainService", "Dependent", "ComponentService"}));
    EXPECT_TRUE(log.HasError("Class Test.Missing not found"));
    EXPECT_EQ(log.errors.size(), 1u);
    ASSERT_NE(ServiceInitializer::Instance<Dependent>(), nullptr);
    // When Dependent was built, the plain service was the only greeter registered, so the lookup
    // by interface had to give that object.
    EXPECT_EQ(ServiceInitializer::Instance<Dependent>()->greeter, ServiceInitializer::Instance<PlainService>());
    auto* component = ServiceInitializer::Instance<ComponentService>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->gameObject().name(), "Test.ComponentService");
    EXPECT_EQ(component->gameObject().parent(), &root);
    EXPECT_EQ(ServiceInitializer::Instance<SingletonService>(), SingletonService::Instance());
    EXPECT_EQ(ServiceInitializer::Instance<Settings>()->value, 7);
    // The registry's object survives a scene change, with everything it made.
    Engine::SceneManager::RegisterScene("Next", [] {});
    Engine::SceneManager::LoadScene("Next");
    EXPECT_EQ(ServiceInitializer::Instance<ComponentService>(), component);
    EXPECT_EQ(component->Hello(), "component");
}

TEST_F(ServiceInitializerTest, InterfaceLookupTakesTheFirstRegisteredAndCachesIt) {
    Start({Group({"Test.SecondGreeter", "Test.PlainService"})});
    // This first lookup finds no key for the interface, scans the entries in order and stores the
    // match under the interface too.
    IGreeter* greeter = ServiceInitializer::Instance<IGreeter>();
    ASSERT_NE(greeter, nullptr);
    EXPECT_EQ(greeter->Hello(), "second");
    // Registered by name but not listed in the group: a lookup does not create objects.
    EXPECT_EQ(ServiceInitializer::Instance<Throws>(), nullptr);
    // Forgetting the object removes its class key and the cached interface key.
    ServiceInitializer::UnregisterInstance(ServiceInitializer::Instance<SecondGreeter>());
    EXPECT_EQ(ServiceInitializer::Instance<SecondGreeter>(), nullptr);
    // With both keys gone the scan starts afresh, and the plain service is now the first greeter.
    EXPECT_EQ(ServiceInitializer::Instance<IGreeter>()->Hello(), "plain");
}

TEST_F(ServiceInitializerTest, RegisterInstanceKeepsTheFirst) {
    // Objects on the stack: an entry made by RegisterInstance does not own its object, so the
    // caller must keep it alive while it is registered.
    PlainService first, second;
    ServiceInitializer::RegisterInstance(&first);
    ServiceInitializer::RegisterInstance(&second);
    EXPECT_EQ(ServiceInitializer::Instance<PlainService>(), &first);
    ServiceInitializer::UnregisterInstance(&first);
    // The second object was turned away and not queued, so nothing takes the first one's place.
    EXPECT_EQ(ServiceInitializer::Instance<PlainService>(), nullptr);
}

TEST_F(ServiceInitializerTest, FailingCreationIsReportedWithTheInnerFailureAndTheWalkGoesOn) {
    Start({Group({"Test.Throws", "Test.AwakeThrows", "Test.NeedsArgument", "Test.PlainService"})});
    // Stops the test here if the count is wrong, since the entries are indexed below.
    ASSERT_EQ(log.errors.size(), 3u);
    const std::string& report = log.errors[0];
    // The type name after this prefix is left unchecked, because throw_with_nested throws a type
    // of the library's own that derives from logic_error.
    EXPECT_EQ(report.rfind("Class Test.Throws can't be initialized: ", 0), 0u) << report;
    EXPECT_NE(report.find(": outer broke\nInnerEx: Tarq::TracedException: inner broke\n"), std::string::npos) << report;
    // Ending in exactly this run proves the cut: 700 of the 750 characters remain and "END" is
    // gone.
    EXPECT_TRUE(report.ends_with("\n" + std::string(700, 't'))) << report.substr(report.size() - 20);
    EXPECT_EQ(log.errors[1], "Class Test.AwakeThrows can't be initialized: std::runtime_error: no awake");
    EXPECT_EQ(log.errors[2], "Class Test.NeedsArgument has no default constructor");
    EXPECT_EQ(ServiceInitializer::Instance<Throws>(), nullptr);
    EXPECT_EQ(ServiceInitializer::Instance<AwakeThrows>(), nullptr);
    // The component factory destroys the object it made before passing the failure on, so no empty
    // object is left behind.
    EXPECT_EQ(Engine::GameObject::Find("Test.AwakeThrows"), nullptr);
    EXPECT_NE(ServiceInitializer::Instance<PlainService>(), nullptr);
    // The reports also wait for the crash reporter.
    Frames(1);
    // Two and not three: a missing default constructor is logged but not handed to the crash
    // reporter.
    EXPECT_EQ(CrashReportHelper::QueuedExceptions(), 2u);
}

TEST_F(ServiceInitializerTest, ClassValidityCreatesNothing) {
    EXPECT_FALSE(ServiceInitializer::IsClassValid(""));
    EXPECT_FALSE(ServiceInitializer::IsClassValid("Test.Missing"));
    EXPECT_FALSE(ServiceInitializer::IsClassValid("Test.NeedsArgument"));
    EXPECT_TRUE(ServiceInitializer::IsClassValid("Test.PlainService"));
    EXPECT_TRUE(ServiceInitializer::IsClassValid("Test.ComponentService"));
    EXPECT_TRUE(ServiceInitializer::IsClassValid("Test.SingletonService"));
    EXPECT_TRUE(ServiceInitializer::IsClassValid("Test.Settings"));
    // Validity is read from the class table, and no factory runs.
    EXPECT_TRUE(created.empty());
    // Even the singleton is untouched, because its Instance is called only by the factory.
    EXPECT_FALSE(SingletonService::HasInstance());
}

TEST_F(ServiceInitializerTest, TemplatesAreMadeOnceAndTheirRootComponentsRegistered) {
    // One component sits on the root and one on a child, to show that only the root's components
    // are registered.
    ObjectTemplate panel{"Panel", [](Engine::GameObject& parent) {
                             auto& root = Engine::GameObject::Create("Panel", &parent);
                             root.AddComponent<TemplatePart>();
                             Engine::GameObject::Create("child", &root).AddComponent<ComponentService>();
                             return &root;
                         }};
    // Its root has the same component type as the panel's, so it is instantiated but its component
    // is refused.
    ObjectTemplate duplicate{"Duplicate", [](Engine::GameObject& parent) {
                                 auto& root = Engine::GameObject::Create("Duplicate", &parent);
                                 root.AddComponent<TemplatePart>();
                                 return &root;
                             }};
    ObjectTemplate broken{"Broken", [](Engine::GameObject&) -> Engine::GameObject* { return nullptr; }};
    // Covers a null pointer and a repeat in one list; both are skipped without an error.
    Start({Group({}, {&panel, &broken, nullptr, &panel}), Group({}, {&duplicate})});
    auto* part = ServiceInitializer::Instance<TemplatePart>();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->gameObject().name(), "Panel");
    EXPECT_EQ(ServiceInitializer::Instance<ComponentService>(), nullptr);  // not on the root
    EXPECT_TRUE(log.HasError("ServiceInitializer: can't instantiate template Broken"));
    EXPECT_TRUE(log.HasError(
        "ServiceInitializer: a component of the same type already exists: Tarq::(anonymous namespace)::TemplatePart "
        "(template Duplicate)"));
    // One error for the broken template and one for the duplicate type.
    EXPECT_EQ(log.errors.size(), 2u);
    // A second registry walks again but makes nothing twice.
    created.clear();
    // The first of these two walks makes the plain service, which no group had listed so far in
    // this test. The second finds both the class and the panel known.
    Start({Group({"Test.PlainService"}, {&panel})});
    Start({Group({"Test.PlainService"}, {&panel})});
    EXPECT_EQ(created, std::vector<std::string>{"PlainService"});
    EXPECT_EQ(Engine::GameObject::FindObjectsOfType<TemplatePart>().size(), 2u);  // panel + duplicate
}

}  // namespace
}  // namespace Tarq

#include "framework/AppAnalytics.h"
#include "framework/CloudServicesInitializer.h"
#include "framework/FrameworkClasses.h"

namespace Tarq {
namespace {

TEST_F(ServiceInitializerTest, FrameworkServicesStartFromTheirNames) {
    // Adds the framework's names to the table that SetUp has filled with the test classes.
    RegisterFrameworkClasses();
    Start({Group({"Tarq.Dispatcher", "Tarq.CloudServicesInitializer", "Tarq.AppAnalytics"})});
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(ServiceInitializer::Instance<Dispatcher>(), Dispatcher::Instance());
    EXPECT_EQ(ServiceInitializer::Instance<CloudServicesInitializer>(), CloudServicesInitializer::Instance());
    ASSERT_NE(ServiceInitializer::Instance<AppAnalytics>(), nullptr);
    // The count is 1 because this start is the first launch the service sees, so the test depends
    // on beginning without a stored count.
    EXPECT_EQ(ServiceInitializer::Instance<AppAnalytics>()->LaunchesAfterInstall(), 1);
    Frames(2);
    // Checked after two frames and not straight after the walk, so the initializer has had frames
    // in which to finish.
    EXPECT_TRUE(CloudServicesInitializer::IsDependenciesResolved());
}

}  // namespace
}  // namespace Tarq
