#include <gtest/gtest.h>

#include "editor/SoftwareRendererFallback.h"

// Renderer strings as drivers report them: the software ones leave OpenGL for CPU graphics, the
// hardware ones (some of them naming LLVM, which compiles their shaders) and unknown ones keep it.
TEST (SoftwareRendererFallback, KnowsSoftwareRenderersByName)
{
    const std::pair<const char*, bool> cases[] {
        { "llvmpipe (LLVM 15.0.6, 256 bits)", true },
        { "softpipe", true },
        { "Software Rasterizer", true },
        { "Mesa DRI swrast", true },
        { "Google SwiftShader", true },
        { "SwiftShader Device (Subzero) (0x0000C0DE)", true },
        { "zink (llvmpipe (LLVM 15.0.6, 256 bits))", true },
        { "GDI Generic", true },
        { "D3D12 (Microsoft Basic Render Driver)", true },
        { "Apple Software Renderer", true },
        { "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false },
        { "NVIDIA GeForce RTX 3060/PCIe/SSE2", false },
        { "AMD Radeon RX 6800 XT (navi21, LLVM 15.0.6, DRM 3.49, 6.1.0-9-amd64)", false },
        { "SVGA3D; build: RELEASE;  LLVM;", false },
        { "virgl (NVIDIA GeForce RTX 3060)", false },
        { "Apple M1", false },
        { "", false },
    };

    for (const auto& [name, software] : cases)
        EXPECT_EQ (isSoftwareRenderer (name), software) << name;
}
