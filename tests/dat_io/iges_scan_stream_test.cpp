// The file check of inputs that are no regular file: a stream is taken only
// as far as the check needs before it decides, and read on only when it is
// accepted, each record checked for its line end.
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <string>
#include <thread>

#include "support/iges_composer.h"
#include "support/sink_lines.h"
#include "vandu_dat_io/iges_file_image.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_engine/iges_system.h"

using vandu_test::IgesComposer;

namespace {

std::string smallFile() {
    IgesComposer c;
    c.add(110, "0.,0.,0.,1.,1.,0.");
    c.add(100, "0.,0.,0.,1.,0.,1.,0.");
    c.add(116, "1.,2.,3.,0");
    return c.build();
}

// `bytes` written into a pipe by a thread of its own, the read end open as
// a stream. A reader that stops early closes the pipe under the writer,
// whose write then fails (SIGPIPE is blocked in that thread, so the process
// lives on and the signal dies with the thread).
class PipedBytes {
public:
    explicit PipedBytes(std::string bytes) {
        int ends[2];
        if (pipe(ends) != 0) return;
        m_read = fdopen(ends[0], "rb");
        m_writer = std::thread([fd = ends[1], text = std::move(bytes)] {
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            for (size_t at = 0; at < text.size();) {
                ssize_t n = ::write(fd, text.data() + at, text.size() - at);
                if (n <= 0) break;
                at += static_cast<size_t>(n);
            }
            ::close(fd);
        });
    }
    ~PipedBytes() {
        close();
        if (m_writer.joinable()) m_writer.join();
    }
    void close() {
        if (m_read) std::fclose(m_read);
        m_read = nullptr;
    }
    FILE* get() const { return m_read; }

private:
    FILE* m_read = nullptr;
    std::thread m_writer;
};

struct SinkCleared {
    SinkCleared() { IGES_System::Instance.getSink().clearLines(); }
    ~SinkCleared() { IGES_System::Instance.getSink().clearLines(); }
};

}  // namespace

TEST(StreamCheck, EndlessDeviceIsRefusedFromItsFirstBytes) {
    FILE* zero = std::fopen("/dev/zero", "rb");
    ASSERT_NE(zero, nullptr);
    {
        iges_scan scan(zero);
        EXPECT_EQ(scan.file_check(), 0);
        // Only the bytes of the probe were taken from the device.
        EXPECT_LE(scan.file_size(), iges_file_image::kProbeBytes);
    }
    std::fclose(zero);
}

TEST(StreamCheck, PipeOfAnIgesTextIsReadWhole) {
    const std::string text = smallFile();
    PipedBytes piped(text);
    ASSERT_NE(piped.get(), nullptr);
    iges_scan scan(piped.get());
    ASSERT_EQ(scan.file_check(), 1);
    EXPECT_EQ(scan.file_size(), static_cast<int64_t>(text.size()));
    EXPECT_EQ(scan.get_no_of_entities(), 3);
    scan.release_file();
}

TEST(StreamCheck, RecordFarLongerThanItsLineIsRefusedAtItsLine) {
    SinkCleared sink;
    std::string text = smallFile();
    // Line 8 loses its line end and runs on for 100 000 bytes.
    const size_t line8 = 7 * 81;
    text.insert(line8 + 80, std::string(100000, '1'));
    PipedBytes piped(text);
    ASSERT_NE(piped.get(), nullptr);
    {
        iges_scan scan(piped.get());
        EXPECT_EQ(scan.file_check(), 0);
        EXPECT_LT(scan.file_size(), 80000);
        scan.release_file();
    }
    EXPECT_EQ(vandu_test::sinkLinesEqualTo("Line 8 runs past its 80 columns without a line end: the file is not read"), 1);
}

TEST(StreamCheck, StreamWhoseLinesEndInNoLineEndIsRefused) {
    // One letter repeated: section letters stand wherever the check looks,
    // but no line ends anywhere.
    PipedBytes piped(std::string(100000, 'S'));
    ASSERT_NE(piped.get(), nullptr);
    {
        iges_scan scan(piped.get());
        EXPECT_EQ(scan.file_check(), 0);
        EXPECT_LE(scan.file_size(), iges_file_image::kProbeBytes);
        scan.release_file();
    }
}

TEST(StreamCheck, FolderGivesNoImage) {
    FILE* folder = std::fopen("/tmp", "rb");
    if (!folder) GTEST_SKIP() << "a folder cannot be opened as a stream here";
    {
        iges_scan scan(folder);
        EXPECT_EQ(scan.file_check(), 0);
        EXPECT_EQ(scan.file_size(), 0);
    }
    std::fclose(folder);
}
