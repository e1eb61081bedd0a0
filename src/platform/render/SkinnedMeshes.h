#pragma once
// The animals' skinned meshes in video memory and the vertex stage that poses them: each vertex
// blends the matrices of the bones it follows. Each drawn animal is one draw call with its bones.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/AnimalMesh.h"
#include "platform/render/DrawList.h"
#include "platform/render/Shader.h"

namespace wc {

class SkinnedMeshes {
public:
    SkinnedMeshes();
    ~SkinnedMeshes();
    SkinnedMeshes(const SkinnedMeshes&) = delete;
    SkinnedMeshes& operator=(const SkinnedMeshes&) = delete;

    // The fragment stages are the renderer's own, so animals are lit like everything else.
    bool init(const char* lit_fragment, const char* depth_fragment, std::string& error);
    int add(const SkinnedMeshData& data);

    // `prepare` sets the view's and the light's uniforms on the shader about to draw.
    void draw(const std::vector<SkinnedInstance>& animals, bool shadow_pass, unsigned white_texture,
              const std::function<void(Shader&)>& prepare);

private:
    struct Mesh;
    std::vector<std::unique_ptr<Mesh>> meshes_;
    Shader lit_, depth_;
};

}  // namespace wc
