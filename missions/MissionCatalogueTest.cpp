#include "missions/MissionCatalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "missions/OrbitBuilder.h"
#include "missions/testdata/MissionFixture.h"
#include "sky/catalogue/MissionDataProvider.h"
#include "sky/catalogue/testdata/TestFolders.h"

using namespace Tarq::Sky;
using Testing::Finite;
using Testing::LogLines;
using Testing::MissionTest;

namespace {

using MissionCatalogueTest = MissionTest;

// The packaged list as read on 20 December, the seasonal record included.
MissionDataProvider PackagedList() {
    return MissionDataProvider(CatalogueTest::ReadText(CatalogueTest::SourceRoot() / "data/MissionData.json"), {12, 20});
}

}  // namespace

TEST_F(MissionCatalogueTest, EveryPackagedRecordBuildsWithFinitePositionsOrWantsWhatThisBuildLacks) {
    const MissionDataProvider list = PackagedList();
    std::set<int> built, noTable, noBuilder, noBody;
    LogLines log;
    for (const MissionData& record : list.AllMissions()) {
        if (!record.OrbitData) continue;
        SCOPED_TRACE(record.name.value_or("") + " " + std::to_string(record.id));
        try {
            // Carriers come before their probes in the list, as the registry builds them.
            MissionSolarObject* mission = &Carrier(record);
            built.insert(record.id);
            BaseSolarObject& body = *mission->baseObject();
            ASSERT_FALSE(body.orbits.empty());
            EXPECT_LE(mission->LaunchJD(), mission->StopJD());
            for (double jd : Testing::SampleDates(body)) {
                const auto p = body.GetEclipticPosition(jd);
                EXPECT_TRUE(Finite(p)) << "at " << jd << ": " << p.ToString();
                EXPECT_TRUE(Finite(body.GetHeliocentricEclipticPosition(jd, false))) << "at " << jd;
            }
            // Segments follow one another.
            for (std::size_t k = 1; k < body.orbits.size(); ++k)
                EXPECT_LE(body.orbits[k - 1]->startJD, body.orbits[k]->startJD + 1e-9) << body.orbits[k]->name;
        } catch (const MissionBuildError& e) {
            if (e.reason == MissionBuildError::Reason::MissingTable)
                noTable.insert(record.id);
            else if (e.reason == MissionBuildError::Reason::NoBuilder)
                noBuilder.insert(record.id);
            else if (e.reason == MissionBuildError::Reason::MissingBody)
                noBody.insert(record.id);
            else
                ADD_FAILURE() << e.what();
        }
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    // ARTEMIS P1 and P2, Chandrayaan-2's lander, Spirit, Opportunity, Phoenix, Curiosity, the four
    // planet orbiters, Mars Express, the ExoMars orbiter, Huygens, SOHO, Gaia, DSCOVR, Cassini,
    // Deep Impact and the two STEREO fly tabulated trajectories that are not packaged.
    EXPECT_EQ(noTable, (std::set<int>{200700402, 200700403, 201904201, 200302701, 200303201, 200703401, 201107001,
                                      200403001, 201306301, 201808001, 202004901, 200302201, 201601701, 199706103,
                                      199506501, 201307401, 201500701, 199706101, 200500101, 200604701, 200604702}));
    // Schiaparelli's carrier is left out; the Deep Impact impactor names the Sun, not its comet;
    // the registry holds no asteroids for NEAR, Hayabusa2 and OSIRIS-REx; Rosetta and Philae name
    // the Sun where their comet belongs.
    EXPECT_EQ(noBody, (std::set<int>{201601702, 200500104, 199600801, 201407601, 201605501, 200400601, 200400603}));
    // Fifty-three missions and the sleigh: the Venera and Mars 3 landers, the Pioneer Venus probe,
    // Wind, ACE, LISA Pathfinder and Spektr-RG join the list built before.
    EXPECT_EQ(built.size(), 54u);
    for (int id : {197006002, 197808603, 198110604, 198111004, 197104903, 197807801, 199407101, 199704501, 201507001,
                   201904001})
        EXPECT_TRUE(built.count(id)) << id;
    EXPECT_TRUE(built.count(0));
    EXPECT_TRUE(built.count(196905903));
    // Every kind has its builder.
    EXPECT_TRUE(noBuilder.empty());
}
