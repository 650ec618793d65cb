/*
 * Gives one shared factory object, created on first use, whose calls open a new SQLite connection
 * and hand it back behind the interface, owned by the caller.
 */
#include "sky/catalogue/SQLiteFactory.h"

#include "sky/catalogue/SQLiteConnection.h"

namespace Tarq::SQLite {

SQLiteFactory& SQLiteFactory::Instance() {
    static SQLiteFactory instance;
    return instance;
}

std::shared_ptr<ISQLiteConnection> SQLiteFactory::CreateConnection(const std::string& databasePath,
                                                                   bool storeDateTimeAsTicks, bool threadSafe) {
    return std::make_shared<SQLiteConnection>(databasePath, storeDateTimeAsTicks, threadSafe);
}

}  // namespace Tarq::SQLite
