#pragma once

#include <juce_opengl/juce_opengl.h>

// True when an OpenGL renderer string (GL_RENDERER) names a renderer that rasterises on the
// processor: Mesa's llvmpipe and softpipe, SwiftShader, and the software fall-backs of Windows and
// macOS. Compositing the editor there costs several cores, far more than JUCE's own software
// renderer. An unknown or empty name counts as hardware, so OpenGL stays as the settings ask.
bool isSoftwareRenderer (const juce::String& rendererName);

// The editor's OpenGL context renderer that only looks at what the context runs on: once the context
// is live it reads the renderer's name and, when that is a software renderer, detaches the context
// from the editor on the message thread, so the editor draws with CPU graphics from then on. The
// settings are not touched: the same setting uses OpenGL on a machine with a graphics card.
//
// It must outlive the context's attachment (declare it before the context), and the context must
// belong to the editor, which it reaches only through a safe pointer.
class SoftwareRendererFallback : public juce::OpenGLRenderer
{
public:
    SoftwareRendererFallback (juce::Component& editor, juce::OpenGLContext& context);

    // OpenGL thread, as the context comes up.
    void newOpenGLContextCreated() override;
    void renderOpenGL() override {}
    void openGLContextClosing() override {}

    // Any thread: posts the detaching to the message thread when the name is a software renderer,
    // and never waits for it.
    void rendererFound (const juce::String& rendererName);

private:
    // Made on the message thread; the OpenGL thread only copies it.
    const juce::Component::SafePointer<juce::Component> editor;
    juce::OpenGLContext& context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SoftwareRendererFallback)
};
