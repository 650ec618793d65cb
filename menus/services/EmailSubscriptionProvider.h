#pragma once
// The newsletter sign-up: checks an e-mail address and sends it, with the first and last name,
// the language and the time-zone offset of the service states, to the maker's GraphQL service as
// the mutation "subscribeToNewsletter"; the answer {"success": boolean, "message": text} comes
// back as ResponseReceived (Confirmed only for a JSON true). One sign-up at a time: a second one
// while the first is under way is ignored. Nothing in the application creates it yet.
//
// The address check is written out by hand (no <regex> in product code) and follows the usual
// address pattern, ignoring letter case, on the trimmed text: a local part of runs of characters
// other than < > ( ) [ ] \ . , ; : white space, @ and ", joined by single dots, or a double-quoted
// string of at least one character; the at sign; and a domain of four 1-3 digit groups in square
// brackets, or of labels of letters, digits and hyphens each followed by a dot, ending in a
// top-level part of two or more letters. Main thread.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"
#include "services/IBaseServiceStates.h"

namespace Tarq::Service {

class EmailSubscriptionProvider {
public:
    enum class Status : int32_t { Confirmed = 0, Error = 1 };
    using ResponseReceivedEvent = Engine::Signal<Status, const std::optional<std::string>&>;

    static constexpr const char* OperationName = "subscribeToNewsletter";
    static constexpr const char* SubscribeToNewsletterDetails =
        "\n\t\t\tmutation subscribeToNewsletter($input: SubscribeToNewsletterInput!)\n\t\t\t{\n\t\t\t\t"
        "subscribeToNewsletter(input: $input)\n\t\t\t\t{\n\t\t\t\t\tsuccess,\n\t\t\t\t\tmessage\n\t\t\t\t}\n\t\t\t}";

    explicit EmailSubscriptionProvider(std::shared_ptr<Core::IServiceStates> states);
    ~EmailSubscriptionProvider();
    EmailSubscriptionProvider(const EmailSubscriptionProvider&) = delete;
    EmailSubscriptionProvider& operator=(const EmailSubscriptionProvider&) = delete;

    static bool IsEmailCorrect(const std::optional<std::string>& address);
    void Subscribe(const std::string& email, const std::string& firstName, const std::string& lastName);
    bool IsBusy() const { return _isBusy; }
    ResponseReceivedEvent ResponseReceived;

private:
    static bool IsLocalPart(std::string_view s);
    static bool IsDomain(std::string_view s);

    std::shared_ptr<Core::IServiceStates> _states;
    bool _isBusy = false;
    // Answers that arrive after the provider is gone find this expired.
    std::shared_ptr<EmailSubscriptionProvider*> _self;
};

}  // namespace Tarq::Service
