#pragma once
// An image the game draws with, loaded from a PNG, JPEG or BMP file found
// through the texture search (an override folder, "textures\", the plain
// name), optionally built from separate mip-level files ("name-mip1.png",
// "name-mip2.png", ...). Graphics shares textures by name with a count.
//
// The device image is reference-counted: a texture may show the image of
// another (the course signs show their mirrored pictures in a mirror
// tournament), and the image is let go only when the last texture showing
// it is gone, so swapping images never frees one twice.

#include <memory>
#include <string>

#include "platform/RenderDevice.h"

class Graphics;

// The device a texture image lives on; Graphics clears it before the
// device goes, so images that outlive it release nothing.
struct DeviceLink {
    platform::RenderDevice* device = nullptr;
};

class TextureImage {
public:
    TextureImage(std::shared_ptr<DeviceLink> link, platform::TextureHandle handle)
        : mLink(std::move(link)), mHandle(handle) {}
    TextureImage(const TextureImage&) = delete;
    TextureImage& operator=(const TextureImage&) = delete;
    ~TextureImage();

    platform::TextureHandle Handle() const { return mHandle; }

private:
    std::shared_ptr<DeviceLink> mLink;
    platform::TextureHandle mHandle;
};

class Texture {
public:
    static constexpr int kMaxMipSources = 20;

    // Searches for and loads the file (see Texture.cpp). A file that cannot
    // be loaded gives a texture without an image, 0 x 0, after the
    // "TEXTURE LOAD FAILED!" box.
    Texture(Graphics* owner, const char* name);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture();

    bool HasImage() const { return mImage != nullptr; }
    // 0 without an image.
    platform::TextureHandle Handle() const { return mImage ? mImage->Handle() : 0; }
    // Shows the other texture's image (none when other is null or has
    // none); this texture's own image goes when nothing else shows it.
    void ShowImageOf(const Texture* other);

    std::shared_ptr<TextureImage> mImage;
    std::string mName;
    Graphics* mOwner;
    int mCount = 1;
    int mWidth = 0;
    int mHeight = 0;
    bool mHasAlpha = false;
    bool mHasMips = false;
    bool mPointFilter = false;
    int mMipSourceCount = 0;

private:
    void Load();
    void Fail();
};
