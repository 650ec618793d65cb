/*
 * Lets code obtain a database connection by path through an interface; the connection comes back
 * in a shared pointer, so callers share its ownership.
 */
#pragma once
#include <memory>
#include <string>

#include "sky/catalogue/ISQLiteConnection.h"

namespace Tarq::SQLite {

class ISQLiteFactory {
public:
    virtual ~ISQLiteFactory() = default;
    virtual std::shared_ptr<ISQLiteConnection> CreateConnection(const std::string& databasePath,
                                                                bool storeDateTimeAsTicks, bool threadSafe) = 0;
};

}  // namespace Tarq::SQLite
