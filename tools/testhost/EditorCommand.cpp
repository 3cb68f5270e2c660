// The editor command: the plug-in's own window, opened the way a host opens it, while another thread
// processes audio in real time.

#include "FrameCounter.h"
#include "HostCommands.h"
#include "WindowCapture.h"

#include <atomic>
#include <cmath>
#include <chrono>
#include <ctime>
#include <iostream>
#include <thread>

namespace HostCommands
{
namespace
{
double cpuSecondsOf (clockid_t clock)
{
    timespec now {};
    clock_gettime (clock, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

double threadCpuSeconds() { return cpuSecondsOf (CLOCK_THREAD_CPUTIME_ID); }

void runMessageLoopFor (double seconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil ((int) (seconds * 1000.0));
}

// Plays the demo signal through the instance in a loop, at the pace a sound card would ask for it.
class AudioFeeder
{
public:
    AudioFeeder (juce::AudioPluginInstance& p, double rate, int size)
        : instance (p), sampleRate (rate), blockSize (size), signal (demoSignal (rate)),
          block (juce::jmax (2, p.getTotalNumOutputChannels(), p.getTotalNumInputChannels()), size)
    {
        thread = std::thread ([this] { run(); });
    }

    ~AudioFeeder()
    {
        running = false;
        thread.join();
    }

    int blocksProcessed() const { return blocks.load(); }
    // The CPU time the audio thread has used so far.
    double cpuSeconds() const { return audioCpuSeconds.load(); }

private:
    void run()
    {
        using clock = std::chrono::steady_clock;
        const auto period = std::chrono::duration<double> (blockSize / sampleRate);
        auto next = clock::now();
        int position = 0;
        juce::MidiBuffer midi;

        while (running)
        {
            block.clear();
            for (int c = 0; c < juce::jmin (2, block.getNumChannels()); ++c)
                for (int i = 0; i < blockSize; ++i)
                    block.setSample (c, i, signal.getSample (c, (position + i) % signal.getNumSamples()));

            position = (position + blockSize) % signal.getNumSamples();
            instance.processBlock (block, midi);
            ++blocks;
            audioCpuSeconds = threadCpuSeconds();

            next += std::chrono::duration_cast<clock::duration> (period);
            std::this_thread::sleep_until (next);
        }
    }

    juce::AudioPluginInstance& instance;
    const double sampleRate;
    const int blockSize;
    const juce::AudioBuffer<float> signal;
    juce::AudioBuffer<float> block;
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::atomic<double> audioCpuSeconds { 0.0 };
    std::thread thread;
};

// Everything the process spends outside the audio thread and the frame counter: the message
// thread, where the editor paints, and whatever threads the plug-in's window system keeps. Without
// a feeder the transport is stopped and there is no audio thread.
double editorCpuSeconds (const AudioFeeder* feeder, const FrameCounter& counter)
{
    return cpuSecondsOf (CLOCK_PROCESS_CPUTIME_ID) - (feeder != nullptr ? feeder->cpuSeconds() : 0.0) - counter.cpuSeconds();
}

// The host's window: an undecorated desktop window that follows the size of the editor in it.
class HostView : public juce::Component
{
public:
    explicit HostView (juce::AudioProcessorEditor& e) : editor (e)
    {
        addAndMakeVisible (editor);
        setSize (editor.getWidth(), editor.getHeight());
    }

    void childBoundsChanged (juce::Component* child) override
    {
        if (child == &editor)
            setSize (editor.getWidth(), editor.getHeight());
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

private:
    juce::AudioProcessorEditor& editor;
};

// The plug-in's editor in a host window on the desktop. The plug-in's window lives inside the
// host's, so it goes first, while its parent still exists.
struct OpenEditor
{
    explicit OpenEditor (juce::AudioPluginInstance& instance) : editor (instance.createEditorIfNeeded())
    {
        if (editor == nullptr)
            return;

        view = std::make_unique<HostView> (*editor);
        view->addToDesktop (0);
        view->setVisible (true);
    }

    ~OpenEditor()
    {
        if (view != nullptr)
            view->removeChildComponent (editor.get());
        editor.reset();
        runMessageLoopFor (0.05);
        view.reset();
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<HostView> view;
};

bool writeScreenshot (HostView& view, const juce::File& file)
{
    auto* peer = view.getPeer();
    if (peer == nullptr)
        return false;

    const auto pixels = WindowCapture::capture ((unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle());
    if (pixels.width <= 0 || pixels.height <= 0)
        return false;

    juce::Image image (juce::Image::RGB, pixels.width, pixels.height, false);
    {
        juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                data.setPixelColour (x, y, juce::Colour (pixels.argb[(size_t) (y * pixels.width + x)]));
    }

    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}
} // namespace

int editor (const Options& options)
{
    if (options.page < 0 || options.page > 2 || ! (options.scale > 0.0) || options.cycles < 1 || ! (options.seconds >= 0.0))
    {
        std::cerr << "--page takes 0, 1 or 2; --scale, --seconds and --cycles must be positive\n";
        return 2;
    }

    auto instance = loadPlugin (options.plugin, options.sampleRate, options.blockSize);
    if (instance == nullptr)
        return 1;

    if (! setParametersFromText (*instance, options.settings))
        return 2;

    if (! setEditorState (*instance, options.page, ! options.collapsed, options.scale))
    {
        std::cerr << "could not set the editor's page and size through the plug-in's state\n";
        return 1;
    }

    instance->setRateAndBufferSizeDetails (options.sampleRate, options.blockSize);
    instance->prepareToPlay (options.sampleRate, options.blockSize);

    double cpuSeconds = 0.0, wallSeconds = 0.0;
    int width = 0, height = 0, frames = 0;
    bool framesCounted = true;
    {
        // Stopped, the instance stays prepared but gets no processBlock call while the editor is open.
        std::unique_ptr<AudioFeeder> feeder;
        if (! options.stopped)
            feeder = std::make_unique<AudioFeeder> (*instance, options.sampleRate, options.blockSize);

        for (int cycle = 0; cycle < options.cycles; ++cycle)
        {
            OpenEditor open (*instance);
            if (open.editor == nullptr)
            {
                std::cerr << "the plug-in opened no editor\n";
                return 1;
            }

            // Let the window map and paint before timing it (the first opening loads more).
            runMessageLoopFor (cycle == 0 ? 0.5 : 0.15);

            // Resized by the host as a user drags its frame: larger, then back.
            if (options.cycles > 1)
            {
                const auto opened = open.editor->getBounds();
                open.editor->setSize (opened.getWidth() * 5 / 4, opened.getHeight() * 5 / 4);
                runMessageLoopFor (0.05);
                open.editor->setSize (opened.getWidth(), opened.getHeight());
                runMessageLoopFor (0.05);
            }

            {
                FrameCounter counter ((unsigned long) (juce::pointer_sized_uint) open.view->getPeer()->getNativeHandle());
                const auto framesStart = counter.frames();
                const auto wallStart = juce::Time::getMillisecondCounterHiRes();
                const auto cpuStart = editorCpuSeconds (feeder.get(), counter);
                runMessageLoopFor (options.seconds);
                cpuSeconds += editorCpuSeconds (feeder.get(), counter) - cpuStart;
                wallSeconds += (juce::Time::getMillisecondCounterHiRes() - wallStart) * 0.001;
                frames += counter.frames() - framesStart;
                framesCounted = framesCounted && counter.isCounting();
            }

            width = open.view->getWidth();
            height = open.view->getHeight();

            if (cycle == options.cycles - 1 && options.screenshot != juce::File())
            {
                const auto expected = juce::Rectangle<int> (juce::roundToInt ((options.collapsed ? 548.0 : 1287.0) * options.scale),
                                                            juce::roundToInt (653.0 * options.scale));
                // The host keeps the editor's aspect ratio from its height, which may move the width
                // by a pixel from the rounded design width.
                if (std::abs (width - expected.getWidth()) > 1 || height != expected.getHeight())
                {
                    std::cerr << "the editor is " << width << " x " << height << ", not " << expected.getWidth() << " x "
                              << expected.getHeight() << "\n";
                    return 1;
                }
                if (! writeScreenshot (*open.view, options.screenshot))
                {
                    std::cerr << "could not write the screenshot " << options.screenshot.getFullPathName() << "\n";
                    return 1;
                }
                std::cout << "wrote " << options.screenshot.getFullPathName().toStdString() << "\n";
            }
        }

        std::cout << "processed " << (feeder != nullptr ? feeder->blocksProcessed() : 0) << " blocks while the editor was open\n";
    }

    instance->releaseResources();

    if (framesCounted && wallSeconds > 0.0)
        std::cout << "the window showed " << juce::String ((double) frames / wallSeconds, 1).toStdString() << " frames a second\n";

    std::cout << "editor " << width << " x " << height << ", page " << options.page
              << (options.collapsed ? ", collapsed" : "") << (options.stopped ? ", stopped" : "") << ", scale " << options.scale << ": editor "
              << juce::String (wallSeconds > 0.0 ? 100.0 * cpuSeconds / wallSeconds : 0.0, 1).toStdString()
              << " % of one core (all threads but the audio thread) over " << juce::String (wallSeconds, 1).toStdString() << " s\n";
    return 0;
}
} // namespace HostCommands
