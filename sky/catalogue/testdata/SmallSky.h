#pragma once
// The small sky catalogue that the generator tests run on.
#include <cstdio>
#include <string>
#include <vector>

#include "sky/catalogue/testdata/TestFolders.h"

namespace CatalogueTest {

// A small sky in folder/sky: stars either side of 12 h joined by a figure line that the file cuts
// at the antimeridian, a figure vertex without its star, Serpens in two parts, a galaxy, a
// globular cluster, NGC objects (one bright, one faint, one that is a Messier object). Names in
// English, Russian, German and Chinese: two stars with proper names (one without a German or
// Russian name of its own), one with a designation only, one named star outside the catalogue; the
// constellations in a column per language (Serpens' parts named apart in English only, a German
// name with a narrow space, a Russian one with a direction mark, the Chinese ones in Traditional
// characters); deep-sky names by Messier and NGC designation, the Chinese ones in Simplified
// characters, one holding a constellation's name.
// The name list writes its catalogue numbers as the real one does: "HD", a thin space (U+2009),
// the number.
inline void WriteSmallSky(const TempFolder& folder) {
    auto feature = [](const std::string& properties, const std::string& geometry) {
        return "{\"type\": \"Feature\", \"properties\": {" + properties + "}, \"geometry\": " + geometry + "}";
    };
    auto collection = [](const std::vector<std::string>& features) {
        std::string s = "{\"type\": \"FeatureCollection\", \"features\": [";
        for (size_t i = 0; i < features.size(); ++i) s += (i ? ",\n" : "\n") + features[i];
        return s + "]}";
    };
    auto point = [](double lon, double lat) {
        return "{\"type\": \"Point\", \"coordinates\": [" + std::to_string(lon) + ", " + std::to_string(lat) + "]}";
    };
    auto star = [&](int hip, double lon, double lat) {
        return feature("\"id\": " + std::to_string(hip) + ", \"mag\": 4.5, \"bv\": 0.5", point(lon, lat));
    };
    WriteText(folder / "sky/stars.6.geojson",
              collection({star(1, 179.9, 10), star(2, -179.9, 10), star(3, 10, 20), star(4, 20, 20), star(5, -120, 5),
                          star(6, -118, 5), star(7, -80, 3), star(8, -78, 3)}));
    WriteText(folder / "sky/starnames.csv",
              "id,name,bayer,flam,var,hd,gl,hip,c,desig,ru,de,zh\n"
              // Примус, 参宿七
              "1,Primus,\xce\xb1,,,HD\u2009100,,HIP\u20091,Aaa,\xce\xb1,\u041f\u0440\u0438\u043c\u0443\u0441,NA,\u53c2\u5bbf\u4e03\n"
              "2,,NA,12,,,,HIP 2,Aaa,12,NA,NA,NA\n"
              "4,Quartus,,,,,,HIP 4,Aaa,,NA,Vierter,NA\n"
              "99,Absent,,,,,,HIP 99,Aaa,,NA,NA,NA\n");
    auto constellation = [&](const std::string& id, const std::string& name, const std::string& latin,
                             const std::string& names, double lon, double lat) {
        return feature("\"id\": \"" + id + "\", \"name\": \"" + name + "\", \"la\": \"" + latin + "\", " + names +
                           ", \"display_ra\": " + std::to_string(lon) + ", \"display_dec\": " + std::to_string(lat),
                       point(lon, lat));
    };
    const std::string serpens =
        "\"en\": \"Serpent\", \"ru\": \"\u0417\u043c\u0435\u044f\", \"de\": \"Schlange\", \"zh\": \"\u5de8\u86c7\u5ea7\"";
    WriteText(folder / "sky/constellations.geojson",
              collection({constellation("Aaa", "Alpha", "Alpha",
                                        "\"en\": \"First\", \"ru\": \"\u200e\u0410\u043b\u044c\u0444\u0430\", "
                                        "\"de\": \"Erstes\u2005Bild\", \"zh\": \"\u540e\u9aee\u5ea7\"",  // Альфа, 后髮座
                                        15, 20),
                          constellation("Ser", "Serpens Caput", "Serpens", serpens, -120, 5),
                          constellation("Ser", "Serpens Cauda", "Serpens", serpens, -80, 3)}));
    auto lines = [&](const std::string& id, const std::string& coordinates) {
        return feature("\"id\": \"" + id + "\"", "{\"type\": \"MultiLineString\", \"coordinates\": " + coordinates + "}");
    };
    WriteText(
        folder / "sky/constellations.lines.geojson",
        collection({lines("Aaa", "[[[179.9, 10], [180, 10]], [[-180, 10], [-179.9, 10]], [[10, 20], [20, 20], [30, 20]]]"),
                    lines("Ser", "[[[-120, 5], [-118, 5]]]"), lines("Ser", "[[[-80, 3], [-78, 3]]]")}));
    auto box = [](double lon1, double lat1, double lon2, double lat2) {
        char s[160];
        std::snprintf(s, sizeof s, "[[[%g, %g], [%g, %g], [%g, %g], [%g, %g], [%g, %g]]]", lon1, lat1, lon2, lat1, lon2,
                      lat2, lon1, lat2, lon1, lat1);
        return std::string(s);
    };
    WriteText(
        folder / "sky/constellations.bounds.geojson",
        collection({feature("\"id\": \"Ser\"", "{\"type\": \"MultiPolygon\", \"coordinates\": [" + box(-125, 0, -115, 10) + "]}"),
                    feature("\"id\": \"Ser\"", "{\"type\": \"MultiPolygon\", \"coordinates\": [" + box(-85, -5, -75, 8) + "]}"),
                    feature("\"id\": \"Aaa\"", "{\"type\": \"MultiPolygon\", \"coordinates\": [" + box(-180, -85, 180, 85) + "]}")}));
    WriteText(
        folder / "sky/messier.geojson",
        collection({feature("\"id\": \"M31\", \"desig\": \"NGC 224\", \"type\": \"s\", \"mag\": 3.4, \"dim\": \"190x60\", "
                            "\"cl\": \"SA(s)b LINER\"",
                            point(10.68, 41.27)),
                    feature("\"id\": \"M13\", \"desig\": \"NGC 6205\", \"type\": \"gc\", \"mag\": 5.9, \"dim\": \"17\", "
                            "\"cl\": \"V\"",
                            point(-109.3, 36.47))}));
    auto dso = [&](const std::string& id, const std::string& desig, double mag) {
        return feature("\"id\": \"" + id + "\", \"desig\": \"" + desig + "\", \"type\": \"oc\", \"mag\": " +
                           std::to_string(mag) + ", \"dim\": \"30\", \"morph\": null",
                       point(34.75, 57.13));
    };
    WriteText(folder / "sky/dsos.6.geojson",
                             collection({dso("NGC 869", "NGC 869", 3.8), dso("NGC 224", "M 31", 3.4), dso("NGC 9999", "NGC 9999", 8)}));
    WriteText(folder / "sky/dsos.bright.geojson", collection({}));
    WriteText(folder / "sky/dsonames.csv",
              "id,name,ru,de,zh\n"
              "NGC 224,Great Spiral,\u0421\u043f\u0438\u0440\u0430\u043b\u044c,NA,NA\n"  // Спираль
              "M 13,Hercules Cluster,NA,NA,\u540e\u53d1\u5ea7\u661f\u56e2\n"  // 后发座星团
              "NGC 869,Double Cluster,NA,NA,\u53cc\u661f\u56e2\n"  // 双星团
              "NGC 9999,Too Faint,NA,NA,NA\n");
}

}  // namespace CatalogueTest
