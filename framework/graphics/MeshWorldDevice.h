#pragma once
// What the mesh renderer keeps on the device for a built mesh or a mesh's
// gathered strips (buffers), and for a world (its lights). Released with the
// mesh data; nothing is released once the device itself has gone.

#include <memory>
#include <vector>

#include "framework/geometry/MeshRenderer.h"
#include "framework/graphics/Light.h"
#include "framework/graphics/Texture.h"
#include "platform/RenderDevice.h"

class MeshBufferObjects : public MeshDeviceObjects {
public:
    ~MeshBufferObjects() override;

    std::shared_ptr<DeviceLink> link;
    platform::BufferHandle vertexBuffer = 0;
    platform::BufferHandle indexBuffer = 0;
    // Per subset of the built mesh: drawn through the index buffer (false:
    // its vertices lie too far apart for 16-bit indices).
    std::vector<bool> subsetIndexed;
};

class WorldLightObjects : public MeshDeviceObjects {
public:
    std::vector<std::unique_ptr<Light>> lights;
};
