#pragma once
// Opens connections of the SQLite facade; one shared instance for the run.
#include "sky/catalogue/ISQLiteFactory.h"

namespace Tarq::SQLite {

class SQLiteFactory final : public ISQLiteFactory {
public:
    static SQLiteFactory& Instance();

    // A connection opened read-write on databasePath, created when absent; throws on failure.
    std::shared_ptr<ISQLiteConnection> CreateConnection(const std::string& databasePath, bool storeDateTimeAsTicks,
                                                        bool threadSafe) override;
};

}  // namespace Tarq::SQLite
