/*
 * Puts the platform's storage permission in front of saves. Request asks for the write-storage
 * permission, telling the reason first when the platform wants it. Granted checks the answer and
 * tells any refusal.
 */
#include "storage_request.h"

#include <QString>

namespace StorageRequest {

void Request(const TTell &tell, const StoragePermission::TResultHandler &handler)
{
    StoragePermission::Request(
        {StoragePermission::FPermissionWriteExternalStorage},
        [tell](const QStringList &permissions, std::function<void()> next) {
            QString text;
            // Only the write-storage permission adds its reason, so for other permissions the text
            // stays empty.
            for (const QString &permission : permissions) {
                if (permission == StoragePermission::FPermissionWriteExternalStorage)
                    text += "需要存贮权限，否则计算结果不能存盘";
            }
            tell(text);
            next(); // the platform asks the user once the message is closed
        },
        handler);
}

bool Granted(const std::vector<StoragePermission::TGrant> &grants, const TTell &tell)
{
    // Only a list holding exactly one Granted answer passes; an empty list or any other answer
    // counts as a refusal.
    if (grants.size() == 1 && grants.front() == StoragePermission::TGrant::Granted)
        return true;
    tell("无权存盘");
    return false;
}

} // namespace StorageRequest
