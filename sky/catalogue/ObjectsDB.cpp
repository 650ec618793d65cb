#include "sky/catalogue/ObjectsDB.h"

#include "engine/core/Log.h"
#include "sky/catalogue/FakeObjectsDB.h"
#include "sky/catalogue/SQLiteObjectsDB.h"

namespace Tarq::Sky {

std::unique_ptr<IObjectsDB>& ObjectsDB::database() {
    static std::unique_ptr<IObjectsDB> db;
    return db;
}

IObjectsDB& ObjectsDB::Database() {
    auto& db = database();
    if (!db) {
        try {
            db = std::make_unique<SQLiteObjectsDB>();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("ObjectsDB.Database: can't open the objects database, the catalogue is empty: ") +
                               e.what());
            db = std::make_unique<FakeObjectsDB>();
        }
    }
    return *db;
}

bool ObjectsDB::IsOpen() { return dynamic_cast<FakeObjectsDB*>(&Database()) == nullptr; }

void ObjectsDB::CloseDB() {
    auto& db = database();
    if (db) {
        db->Close();
        db.reset();
    }
}

void ObjectsDB::SetDatabase(std::unique_ptr<IObjectsDB> db) {
    // Closed first, so the old database gets its Close() before its object is replaced.
    CloseDB();
    database() = std::move(db);
}

}  // namespace Tarq::Sky
