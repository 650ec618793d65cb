#pragma once
// The planet atlas files and their conversion from a gazetteer export.
//
// Per planet (name in lower case) the packaged data folder holds "Atlas/<planet>_features.bin"
// (int32 N, then N records: lat, lon, loc.x, loc.y, loc.z, name, realSize, kind) and
// "Atlas/<planet>_categories.bin" (int32 C, then C records: name, code), in the layout of
// FeatureData.h. Categories are sorted by name, features by (kind, name), every kind indexes a
// category.
//
// The gazetteer text ("<base>.csv", UTF-8) starts with the minimum feature size; each further line
// is: "name",size,lat,lon,"category title",code,"status","…","…", followed by at least the comma.
// Numbers are read in the invariant culture (a point for decimals, whatever the user's locale).
// A line is dropped when smaller than the minimum, not "Approved", of code "SF", or when it is the
// last kept name followed by a space and one character ("Name A" after "Name"). A category title
// "Crater, craters" becomes "Craters". Files are written whole and replaced atomically, so a
// shorter rewrite leaves no stale bytes. Errors (a missing file, a malformed line or record)
// throw std::runtime_error; the caller decides.
#include <string>
#include <vector>

#include "render/atlas/FeatureData.h"

namespace Tarq::Sky::Atlas {

class LocationConverter {
public:
    LocationConverter() = default;

    static void LoadDataBinary(const std::string& planetName, std::vector<FeatureData>& featureData,
                               std::vector<Category>& categoryData);
    static void LoadFeaturesBinary(const std::string& name, std::vector<FeatureData>& res);
    static void LoadCategoriesBinary(const std::string& name, std::vector<Category>& res);
    // The records as read from file bytes.
    static std::vector<FeatureData> ReadFeatures(std::string_view bytes);
    static std::vector<Category> ReadCategories(std::string_view bytes);

    static void WriteFeaturesBinary(const std::string& path, const std::vector<FeatureData>& features);
    static void WriteCategoriesBinary(const std::string& path, const std::vector<Category>& categories);

    static void ConvertDataTextToBinary(const std::string& basePath);
    static void LoadDataText(const std::string& path, std::vector<FeatureData>& features,
                             std::vector<Category>& categories);
    // The title a category is shown under.
    static std::string CategoryTitle(const std::string& title);
};

}  // namespace Tarq::Sky::Atlas
