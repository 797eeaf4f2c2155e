#pragma once

#include "storage_permission.h"

#include <functional>
#include <vector>

class QString;

// What a save asks of the storage permission, the same for every save of the program. Messages go
// to `tell`.
namespace StorageRequest {

using TTell = std::function<void(const QString &text)>;

// Asks for the write-storage permission and hands the answer to `handler`; where the platform
// wants the reason told first, `tell` gets it before the user is asked.
void Request(const TTell &tell, const StoragePermission::TResultHandler &handler);

// Whether the answer grants the permission; a refusal has been told "无权存盘".
bool Granted(const std::vector<StoragePermission::TGrant> &grants, const TTell &tell);

} // namespace StorageRequest
