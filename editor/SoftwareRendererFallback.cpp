#include "editor/SoftwareRendererFallback.h"

bool isSoftwareRenderer (const juce::String& rendererName)
{
    // As the drivers report themselves: Mesa ("llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe",
    // "Software Rasterizer"), Google's "SwiftShader Device", Windows without a graphics driver
    // ("GDI Generic", or "Microsoft Basic Render Driver" under D3D12) and "Apple Software Renderer".
    static const char* const softwareNames[] = {
        "llvmpipe",
        "softpipe",
        "swrast",
        "swiftshader",
        "software rasterizer",
        "software renderer",
        "gdi generic",
        "microsoft basic render driver",
    };

    for (const auto* name : softwareNames)
        if (rendererName.containsIgnoreCase (name))
            return true;

    return false;
}

SoftwareRendererFallback::SoftwareRendererFallback (juce::Component& editorToWatch, juce::OpenGLContext& contextToWatch)
    : editor (&editorToWatch), context (contextToWatch)
{
}

void SoftwareRendererFallback::newOpenGLContextCreated()
{
    const auto* name = juce::gl::glGetString (juce::gl::GL_RENDERER);
    rendererFound (name != nullptr ? juce::String::fromUTF8 (reinterpret_cast<const char*> (name)) : juce::String());
}

void SoftwareRendererFallback::rendererFound (const juce::String& rendererName)
{
    if (! isSoftwareRenderer (rendererName))
        return;

    // Detaching waits for the OpenGL thread to stop, so it can happen neither here nor inside a
    // blocking call to the message thread: it is posted, and skipped if the editor has closed.
    juce::MessageManager::callAsync ([safeEditor = editor, contextToDetach = &context]
    {
        if (safeEditor != nullptr)
            contextToDetach->detach();
    });
}
