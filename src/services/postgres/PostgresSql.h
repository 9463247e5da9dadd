#pragma once
// The services store on PostgreSQL through libpq. Only the server links this
// library, so the game never loads libpq.
#include <memory>
#include <string>

#include "services/Sql.h"

namespace tl::services {

// Opens a connection to the database `uri` names (a libpq connection URI).
// The password belongs in PGPASSFILE or a service file rather than in the
// URI; neither the URI nor the password is ever part of an error message.
// Each connection commits synchronously, so a commit is durable once it
// returns.
std::unique_ptr<SqlConnection> OpenPostgres(const std::string& uri);

// Lets OpenStore (and so ServicesCore) open postgresql:// stores.
void EnablePostgres();

}  // namespace tl::services
