#pragma once
// Kinds of search texts; a lower value is a stronger kind.

namespace Tarq::Interface {

enum class SearchWordPriority : int {
    NameOfObject = 1,
    NameOfSatellite = 2,
    AlternativeNameOfObject = 3,
    NameOfEvent = 4,
    AlternativeNameOfEvent = 5,
    TypeOfObject = 6,
    TypeOfEvent = 7,
    NameOfNews = 8,
    NameOfObjectInEvent = 9,
    NameOfObjectInNews = 10,
    TypeOfObjectInEvent = 11,
    RelatedObject = 12,
    NameOfTopicInNews = 13,
    Date = 14,
    SearchPriorityCount = 15,
};

}  // namespace Tarq::Interface
