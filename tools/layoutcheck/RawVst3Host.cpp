/*
 * Loads a VST 3 module with dlopen on Linux, enters it, and remembers the first class in its
 * factory whose category is the audio effect class. load must succeed before createInstance, which
 * uses the factory and class id without checking them. Each Instance owns its component and
 * processor interfaces and gives them back when destroyed. The host object tears down in the
 * reverse order of load.
 */
#include "RawVst3Host.h"

#include "pluginterfaces/vst/ivsthostapplication.h"

#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>

using namespace Steinberg;

// The host's side of the conversation: a name, and no objects to offer.
class RawVst3Host::HostApplication : public Vst::IHostApplication
{
public:
    tresult PLUGIN_API getName (Vst::String128 name) override
    {
        // Copies the text with its terminating zero, 16 UTF-16 units, well inside the 128 units of
        // String128.
        const char16_t text[] = u"ZoltLayoutCheck";
        std::memcpy (name, text, sizeof (text));
        return kResultOk;
    }

    // No objects are offered, so every creation request is refused.
    tresult PLUGIN_API createInstance (TUID, TUID, void** object) override
    {
        *object = nullptr;
        return kResultFalse;
    }

    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
        if (FUnknownPrivate::iidEqual (iid, FUnknown::iid) || FUnknownPrivate::iidEqual (iid, Vst::IHostApplication::iid))
        {
            *object = this;
            return kResultOk;
        }
        *object = nullptr;
        return kNoInterface;
    }

    // Owned by the host object for the whole run; the plug-in's references do not decide its life.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};

RawVst3Host::Instance::~Instance()
{
    // The processor interface is released before the component is terminated and released.
    if (processor != nullptr)
        processor->release();
    if (component != nullptr)
    {
        component->terminate();
        component->release();
    }
}

RawVst3Host::RawVst3Host() : hostApplication (std::make_unique<HostApplication>()) {}

RawVst3Host::~RawVst3Host()
{
    // The factory goes first; ModuleExit is called only after a successful ModuleEntry, and the
    // library is closed last.
    if (factory != nullptr)
        factory->release();
    if (moduleEntered)
        if (auto exit = reinterpret_cast<bool (*)()> (dlsym (library, "ModuleExit")))
            exit();
    if (library != nullptr)
        dlclose (library);
}

bool RawVst3Host::load (const std::string& path)
{
    auto file = path;
    struct stat info {};
    // For a bundle folder such as "/x/Zolt.vst3/" the search for the last slash skips the trailing
    // one, the name becomes "Zolt", and the file becomes
    // "/x/Zolt.vst3//Contents/x86_64-linux/Zolt.so".
    if (stat (path.c_str(), &info) == 0 && S_ISDIR (info.st_mode))
    {
        const auto slash = path.find_last_of ('/', path.size() > 1 ? path.size() - 2 : 0);
        auto name = path.substr (slash == std::string::npos ? 0 : slash + 1);
        if (! name.empty() && name.back() == '/')
            name.pop_back();
        name = name.substr (0, name.rfind (".vst3"));
        file = path + "/Contents/x86_64-linux/" + name + ".so";
    }

    library = dlopen (file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
    {
        lastError = "cannot load " + file + ": " + dlerror();
        return false;
    }

    using ModuleEntry = bool (*) (void*);
    // A module without ModuleEntry still loads; then ModuleExit is never called.
    if (auto entry = reinterpret_cast<ModuleEntry> (dlsym (library, "ModuleEntry")))
    {
        if (! entry (library))
        {
            lastError = "ModuleEntry failed";
            return false;
        }
        moduleEntered = true;
    }

    auto getFactory = reinterpret_cast<GetFactoryProc> (dlsym (library, "GetPluginFactory"));
    factory = getFactory != nullptr ? getFactory() : nullptr;
    if (factory == nullptr)
    {
        lastError = "the module has no plug-in factory";
        return false;
    }

    // The first audio effect class in factory order is used, and any later ones are ignored.
    for (int32 i = 0; i < factory->countClasses(); ++i)
    {
        PClassInfo classInfo {};
        if (factory->getClassInfo (i, &classInfo) == kResultOk && std::strcmp (classInfo.category, kVstAudioEffectClass) == 0)
        {
            std::memcpy (audioClass, classInfo.cid, sizeof (TUID));
            return true;
        }
    }

    lastError = "the factory has no audio module class";
    return false;
}

std::unique_ptr<RawVst3Host::Instance> RawVst3Host::createInstance()
{
    auto instance = std::make_unique<Instance>();
    void* object = nullptr;
    // An empty pointer means no instance; the half-made Instance is destroyed with nothing to
    // release.
    if (factory->createInstance (audioClass, Vst::IComponent::iid, &object) != kResultOk || object == nullptr)
        return {};

    instance->component = static_cast<Vst::IComponent*> (object);
    if (instance->component->initialize (hostApplication.get()) != kResultOk)
    {
        instance->component->release();
        instance->component = nullptr;
        return {};
    }

    // Returning here destroys the Instance, whose destructor terminates and releases the already
    // initialised component.
    if (instance->component->queryInterface (Vst::IAudioProcessor::iid, &object) != kResultOk || object == nullptr)
        return {};
    instance->processor = static_cast<Vst::IAudioProcessor*> (object);
    return instance;
}
