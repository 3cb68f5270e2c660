#pragma once

// The least a VST 3 host does to get at a plug-in's audio: load the module, find its audio
// component in the factory, and make instances of it. Linux modules only.

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <memory>
#include <string>

class RawVst3Host
{
public:
    // One instance of the audio component, terminated and released when it goes.
    struct Instance
    {
        Steinberg::Vst::IComponent* component = nullptr;
        Steinberg::Vst::IAudioProcessor* processor = nullptr;
        ~Instance();
    };

    RawVst3Host();
    ~RawVst3Host();

    // PATH is the bundle (…/Zolt.vst3) or the shared library inside it.
    bool load (const std::string& path);
    const std::string& error() const { return lastError; }

    std::unique_ptr<Instance> createInstance();

private:
    class HostApplication;

    void* library = nullptr;
    bool moduleEntered = false;
    Steinberg::IPluginFactory* factory = nullptr;
    Steinberg::TUID audioClass {};
    std::unique_ptr<HostApplication> hostApplication;
    std::string lastError;
};
