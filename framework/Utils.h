#pragma once
// The static toolbox: file operations (those named ...Safe never throw), the packaged read-only
// data, the platform's storage folders and the auto-rotation setting. Failures of the others are
// std::exception (std::filesystem::filesystem_error, std::runtime_error or a bridge failure).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "framework/UtilsDisplay.h"

namespace Tarq {

// The display helpers (pixel scale and screen texts) come from UtilsDisplay.
class Utils : public UtilsDisplay {
public:
    // Device: the platform's rotation-lock class answers 1 when auto-rotation is on.
    static bool autorotateActive();
    static constexpr const char* RotationLockClassName = "engine.android.RotationLock";

    // The whole file as UTF-8 text (a UTF-8 byte-order mark is dropped).
    static std::string ReadAllText(const std::string& path);
    static std::optional<std::string> ReadAllTextSafe(const std::string& path);
    // Create or replace the file whole (UTF-8, no byte-order mark for texts): a failed or killed
    // write leaves the old file as it was. The folder must exist.
    static void WriteAllText(const std::string& path, std::string_view text);
    static bool WriteAllTextSafe(const std::string& path, std::string_view text);
    static void WriteAllBytes(const std::string& path, std::string_view bytes);
    static std::optional<std::string> ReadAllBytesSafe(const std::string& path);
    // True also when there was nothing to delete.
    static bool DeleteFileSafe(const std::string& path);
    // Moves the source over the destination (its folder made when missing). The old destination
    // stays in place until the new one replaces it in one rename, so a failed move never loses it.
    static bool MoveFileSafe(const std::string& source, const std::string& destination);
    static bool IsFileExists(const std::string& path);
    // No value for "file:" and "jar:file:" paths; otherwise IsFileExists, running falseAction
    // (when given) when the answer is false.
    static std::optional<bool> IsFileExists(const std::string& path, const std::function<void()>& falseAction);
    static void SetNoBackupFlag(const std::string& path) {}
    static std::string GetParentDirectory(const std::string& path, int parentCount);
    static std::string ChangeExtension(const std::string& path, const std::string& extension);
    // Files of the folder whose names match the pattern (* and ?), then each subfolder's, in
    // name order.
    static std::vector<std::string> GetAllFiles(const std::string& folder, const std::string& pattern);

    // Packaged data. "file://" addresses are read from the file system; other addresses need a
    // web request, which this platform layer does not make (absent, logged).
    static std::optional<std::string> LoadTextFromStreamingAssets(const std::string& path);
    static std::optional<std::string> LoadBinaryFromStreamingAssets(const std::string& path);
    static void CopyFileFromStreamingAssets(const std::string& source, const std::string& destination);
    static bool IsFilePath(std::string_view path);
    static std::string AddAssetBundlePrefix(const std::string& path);
    static std::string AddFileScheme(const std::string& path);
    static std::string StreamingAssetBundlePath();
    static std::string EditorAssetsPath();
    static std::string GetAssetBundlesPath(const std::string& path);
    static constexpr const char* AssetBundleExtension = Engine::AssetBundle::Extension;

    // Storage folders of the platform: the external files folder (else the engine's persistent
    // folder) and the internal files folder; cached after the first success.
    static std::string persistentDataPath();
    static std::string otherPersistentDataPath();

private:
    static std::string persistentDataPathAndroid;
    static std::string otherPersistentDataPathAndroid;
};

}  // namespace Tarq
