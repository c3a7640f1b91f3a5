// Finding and loading a texture:
// 1. Three folder prefixes: "textures\", none, none; with an override
//    folder D: "D\", "textures\", none.
// 2. The name splits at its first dot into base and extension.
// 3. In each folder in turn: a "base-mip1.ext" there notes that mip files
//    exist; a file of the name there ends the search. Found nowhere, the
//    plain name is tried.
// 4. The file loads as one level in its own size (once more on failure;
//    then the "TEXTURE LOAD FAILED!" box and no image).
// 5. With mip files: the file and "base-mip1.ext", "base-mip2.ext", ...
//    (up to 19, stopping at the first missing one, in the folder the
//    texture came from) become the levels of one texture.
#include "framework/graphics/Texture.h"

#include <string>

#include "framework/graphics/Graphics.h"
#include "framework/util/DebugLog.h"
#include "platform/Image.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

namespace {

constexpr const char* kLoadFailedTitle = "TEXTURE LOAD FAILED!";

bool Exists(const std::string& gameName) {
    return !platform::PathResolver::Instance().ResolveRead(gameName).empty();
}

// Loads one image file, trying twice as the device loader always did.
bool LoadSource(const std::string& gameName, platform::Image& image) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string path = platform::PathResolver::Instance().ResolveRead(gameName);
        std::string error;
        if (!path.empty() && platform::LoadImageFile(path, image, &error)) return true;
        gDebugLog.Print("Texture %s: %s", gameName.c_str(), error.c_str());
    }
    return false;
}

platform::PixelFormat FormatOf(const platform::Image& image) {
    return image.hasAlpha ? platform::PixelFormat::A8R8G8B8 : platform::PixelFormat::X8R8G8B8;
}

std::shared_ptr<TextureImage> MakeImage(Graphics* owner, uint32_t width, uint32_t height,
                                        uint32_t levels, platform::PixelFormat format) {
    platform::RenderDevice* device = owner ? owner->Device() : nullptr;
    if (!device || !device->HasDevice()) return nullptr;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const platform::TextureHandle handle = device->CreateTexture(width, height, levels, format);
        if (handle) return std::make_shared<TextureImage>(owner->Link(), handle);
    }
    return nullptr;
}

}  // namespace

TextureImage::~TextureImage() {
    if (mLink && mLink->device && mHandle) mLink->device->ReleaseTexture(mHandle);
}

Texture::Texture(Graphics* owner, const char* name) : mName(name ? name : ""), mOwner(owner) {
    Load();
}

Texture::~Texture() = default;

void Texture::ShowImageOf(const Texture* other) {
    mImage = other ? other->mImage : nullptr;
}

// The game goes on with a texture that has no image and no size; materials
// using it draw untextured.
void Texture::Fail() {
    platform::ShowMessageBox(kLoadFailedTitle, mName.c_str());
    mImage.reset();
    mWidth = mHeight = 0;
    mHasAlpha = mHasMips = false;
    mMipSourceCount = 0;
}

void Texture::Load() {
    gDebugLog.Print("Start Loading Texture: %s", mName.c_str());
    std::string prefixes[3] = {"textures\\", "", ""};
    if (mOwner && mOwner->mHasTextureDirectory)
        prefixes[0] = mOwner->mTextureDirectory + "\\", prefixes[1] = "textures\\";

    const size_t dot = mName.find('.');
    const std::string base = mName.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : mName.substr(dot + 1);

    bool mipFiles = false;
    std::string prefix = prefixes[2];
    for (const std::string& p : prefixes) {
        if (Exists(p + base + "-mip1." + ext)) mipFiles = true;
        if (Exists(p + mName)) {
            prefix = p;
            break;
        }
    }

    gDebugLog.Print("Initial Load...");
    platform::Image level0;
    if (LoadSource(prefix + mName, level0))
        mImage = MakeImage(mOwner, level0.width, level0.height, 1, FormatOf(level0));
    if (!mImage) return Fail();
    platform::RenderDevice* device = mOwner->Device();
    device->UploadTextureLevel(mImage->Handle(), 0, level0.pixels.data());
    mHasAlpha = level0.hasAlpha;
    mWidth = int(level0.width);
    mHeight = int(level0.height);
    mCount = 1;
    if (!mipFiles) return;

    // The levels: this file first, then each mip file there is, in order.
    gDebugLog.Print("Loading MipMaps...");
    mImage.reset();
    std::vector<platform::Image> sources;
    sources.push_back(std::move(level0));
    gDebugLog.Print("     ...mipmap[0] filename: %s", (prefix + mName).c_str());
    for (int n = 1; n < kMaxMipSources; ++n) {
        const std::string mipName = prefix + base + "-mip" + std::to_string(n) + "." + ext;
        if (!Exists(mipName)) break;
        gDebugLog.Print("     ...mipmap[%d] filename: %s", n, mipName.c_str());
        platform::Image source;
        if (!LoadSource(mipName, source)) return Fail();
        sources.push_back(std::move(source));
    }

    const uint32_t levels = uint32_t(sources.size());
    gDebugLog.Print("Create Texture with %u Mip Levels...", levels);
    std::shared_ptr<TextureImage> image =
        MakeImage(mOwner, uint32_t(mWidth), uint32_t(mHeight), levels, FormatOf(sources[0]));
    if (!image) return Fail();
    // Every level is filled, a source of the wrong size resampled to fit,
    // so no level of the texture is ever left undefined.
    for (uint32_t k = 0; k < levels; ++k) {
        const uint32_t w = platform::LevelSize(uint32_t(mWidth), k);
        const uint32_t h = platform::LevelSize(uint32_t(mHeight), k);
        const platform::Image& source = sources[k];
        if (source.width == w && source.height == h) {
            device->UploadTextureLevel(image->Handle(), k, source.pixels.data());
        } else {
            const platform::Image fitted = platform::ResizeImage(source, w, h);
            device->UploadTextureLevel(image->Handle(), k, fitted.pixels.data());
        }
    }
    mImage = std::move(image);
    mHasMips = true;
    mMipSourceCount = int(levels);
}
