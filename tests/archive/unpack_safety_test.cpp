// What an archive cannot make the unpack do: write outside the destination,
// create links or devices, leave damaged or half-written files, or pass a
// failure off as success.
#include "tests/archive/unpackfixture.h"

#include "base/posixio.h"
#include "base/queuedposter.h"
#include "base/workerjob.h"
#include "tests/support/testdata.h"

#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <zlib.h>

using namespace archivetest;
using orvo::archive::UnpackReport;

namespace {

// Words of random letters: compressible, so damage spreads through the rest of a solid block.
std::string text(std::uint32_t seed, size_t size = 300000) {
    // Each pseudo-random byte becomes a space when divisible by 6, otherwise a letter: 12 gives a
    // space, 27 gives 'b'.
    std::string out;
    for (unsigned char b : testsupport::pseudoRandom(size, seed)) out += (b % 6 == 0) ? ' ' : char('a' + b % 26);
    return out;
}

// Temporary files of an unpack carry .orvo-unpack- in their name; finding one in a snapshot means
// a partial file was left.
bool anyTemporaryFile(const Tree& tree) {
    for (const auto& [path, what] : tree)
        if (path.find(".orvo-unpack-") != std::string::npos) return true;
    return false;
}

// A tar written by python's tarfile, which stores any name and any type.
void makeTar(UnpackTest& t, const std::string& path, const std::string& entries,
             const std::function<void(const std::vector<std::string>&, const std::string&)>& make) {
    // The script runs with python3 -c from the root folder, so sys.argv[1] is the archive path;
    // each line of entries is a call to add, which writes data only for regular files.
    make({"python3", "-c",
          "import tarfile, io, sys\n"
          "t = tarfile.open(sys.argv[1], 'w', format=tarfile.GNU_FORMAT)\n"
          "def add(name, data=b'x', kind=tarfile.REGTYPE, link=''):\n"
          "    i = tarfile.TarInfo(name); i.type = kind; i.linkname = link\n"
          "    if kind == tarfile.REGTYPE:\n"
          "        i.size = len(data); t.addfile(i, io.BytesIO(data))\n"
          "    else:\n"
          "        t.addfile(i)\n" +
              entries + "t.close()\n",
          path},
         "/");
}

class UnpackSafety : public UnpackTest {
protected:
    void tar(const std::string& path, const std::string& entries) {
        // make is protected in UnpackTest, so the free helper reaches it through this lambda.
        makeTar(*this, path, entries, [this](const auto& argv, const auto& cwd) { make(argv, cwd); });
    }
};

TEST_F(UnpackSafety, HostileTarStaysInsideAndCreatesNoLinks) {
    REQUIRE_PEER("python3");
    const std::string outside = tmp.mkdir("outside");
    // The Python source doubles each backslash again, so the stored name is two dots, a single
    // backslash and back.txt.
    tar(tmp.file("evil.tar"),
        "add('../evil.txt', b'evil')\n"
        "add('/abs.txt', b'abs')\n"
        "add('ok/../../up.txt', b'up')\n"
        "add('C:/drive.txt', b'drive')\n"
        "add('..\\\\back.txt', b'back')\n"
        "add('lnk', kind=tarfile.SYMTYPE, link='" + outside + "')\n"
        "add('lnk/inside.txt', b'inside')\n"
        "add('hard', kind=tarfile.LNKTYPE, link='good.txt')\n"
        "add('fifo', kind=tarfile.FIFOTYPE)\n"
        "add('dev', kind=tarfile.CHRTYPE)\n"
        "add('good.txt', b'good')\n");
    // Every escaping name, the link types, the fifo and the device must each fail on their own
    // while good.txt still comes out.
    UnpackReport report = unpack(tmp.file("evil.tar"));

    EXPECT_EQ(failedNames(report), (std::vector<std::string>{"../evil.txt", "/abs.txt", "ok/../../up.txt",
                                                             "C:/drive.txt", "..\\back.txt", "lnk", "hard", "fifo",
                                                             "dev"}));
    EXPECT_NE(reasonFor(report, "../evil.txt").find("outside the destination"), std::string::npos);
    EXPECT_NE(reasonFor(report, "lnk").find("symbolic link"), std::string::npos);
    // lnk/inside.txt lands in a real folder lnk, created for it because the link of that name was
    // refused.
    EXPECT_EQ(snapshot(out()), (Tree{{"evil", "D"}, {"evil/good.txt", "Fgood"}, {"evil/lnk", "D"},
                                     {"evil/lnk/inside.txt", "Finside"}}));
    EXPECT_EQ(snapshot(outside), Tree{});
    // Snapshot keys are relative to tmp, so this looks for evil.txt and abs.txt directly in tmp;
    // out is covered by the exact tree above.
    EXPECT_EQ(snapshot(tmp.path()).count("evil.txt") + snapshot(tmp.path()).count("abs.txt"), 0u);
}

TEST_F(UnpackSafety, LinksAlreadyInTheDestinationAreNotFollowed) {
    REQUIRE_PEER("python3");
    const std::string outside = tmp.mkdir("outside");
    tmp.write("outside/victim.txt", "victim");
    tmp.mkdir("out/planted");
    // Links planted before the unpack inside the folder planted.tar unpacks into: one to a folder
    // outside, one to a file outside.
    std::filesystem::create_directory_symlink(outside, out() + "/planted/dir");
    std::filesystem::create_symlink(outside + "/victim.txt", out() + "/planted/victim.txt");
    tar(tmp.file("planted.tar"), "add('dir/new.txt', b'new')\nadd('victim.txt', b'replaced')\n");

    UnpackReport report = unpack(tmp.file("planted.tar"));
    // Writing under dir would mean going through the planted folder link, so that item fails.
    EXPECT_EQ(failedNames(report), std::vector<std::string>{"dir/new.txt"});
    EXPECT_NE(reasonFor(report, "dir/new.txt").find("link"), std::string::npos);
    EXPECT_EQ(snapshot(outside), (Tree{{"victim.txt", "Fvictim"}}));
    // The link at the item's own name is replaced, not written through.
    EXPECT_EQ(snapshot(out() + "/planted").at("victim.txt"), "Freplaced");
}

TEST_F(UnpackSafety, DamagedSolid7zFailsItsItemsAndLeavesNoneOfThem) {
    REQUIRE_PEER("7z");
    // Four files of text in one solid block; damage a third of the way in.
    for (int i = 1; i <= 4; ++i) tmp.write("src/f" + std::to_string(i) + ".txt", text(i));
    // -ms=on keeps all four files in one solid LZMA2 stream, so damage a third of the way in ruins
    // f2 and every later file, while f1, decoded before it, stays whole.
    make({"7z", "a", "-bd", "-ms=on", "-m0=LZMA2", "../damaged.7z", "f1.txt", "f2.txt", "f3.txt", "f4.txt"},
         tmp.file("src"));
    std::string bytes = testsupport::TempDir::read(tmp.file("damaged.7z"));
    // Each of 64 bytes from the one-third point is XORed with a fixed mask, so the data no longer
    // matches.
    for (size_t k = bytes.size() / 3; k < bytes.size() / 3 + 64; ++k) bytes[k] = char(bytes[k] ^ 0x5A);
    tmp.write("damaged.7z", bytes);
    // An older f3.txt that must survive the failure of its item.
    tmp.write("out/damaged/f3.txt", "older copy");

    UnpackReport report = unpack(tmp.file("damaged.7z"));
    EXPECT_EQ(failedNames(report), (std::vector<std::string>{"f2.txt", "f3.txt", "f4.txt"}));
    for (const auto& f : report.failures) EXPECT_NE(f.reason.find("error"), std::string::npos) << f.reason;
    // f2 and f4 leave nothing behind; f3 keeps the older copy.
    EXPECT_EQ(snapshot(report.destination), (Tree{{"f1.txt", fileEntry(text(1))}, {"f3.txt", "Folder copy"}}));
}

TEST_F(UnpackSafety, DamagedCompressedStreamAroundATarIsReported) {
    REQUIRE_PEER("gzip");
    makeSource();
    make({"tar", "czf", "../t.tar.gz", "."}, tmp.file("src"));
    // The gzip trailer's last eight bytes are the CRC-32 of the data and then its length, so size
    // minus 8 is the first byte of the CRC.
    std::string bytes = testsupport::TempDir::read(tmp.file("t.tar.gz"));
    bytes[bytes.size() - 8] = char(bytes[bytes.size() - 8] ^ 0xFF);  // the stored CRC
    tmp.write("t.tar.gz", bytes);
    UnpackReport report = unpack(tmp.file("t.tar.gz"));
    // The CRC is checked at the end of the stream, and the report names the whole archive as the
    // failed item.
    EXPECT_EQ(failedNames(report), std::vector<std::string>{"t.tar.gz"});
    EXPECT_EQ(reasonFor(report, "t.tar.gz"), "compressed data: CRC error");
}

TEST_F(UnpackSafety, WholeArchiveFailuresSayWhyAndCreateNothing) {
    tmp.write("notes.xyz", "text");
    tmp.write("text.7z", "this is not a 7z archive at all");
    tmp.mkdir("folder.7z");
    // A named pipe given a .7z name; opening it must fail like the folder does.
    ASSERT_EQ(::mkfifo(tmp.file("pipe.7z").c_str(), 0600), 0);
    struct Case {
        const char* archive;
        const char* text;
    };
    // missing.7z is never created, so the last case covers a path that does not exist.
    for (Case c : {Case{"notes.xyz", "\r\nArchive type not supported."},
                   Case{"text.7z", "\r\nCannot open text.7z as a 7z archive: it is not one, or it is damaged."},
                   Case{"folder.7z", "\r\nCannot open folder.7z: not a regular file."},
                   Case{"pipe.7z", "\r\nCannot open pipe.7z: not a regular file."},
                   Case{"missing.7z", "\r\nCannot open missing.7z: No such file or directory."}}) {
        SCOPED_TRACE(c.archive);
        auto outcome = runUnpack(tmp.file(c.archive));
        EXPECT_FALSE(outcome.report);
        EXPECT_EQ(outcome.error, c.text);
        EXPECT_EQ(outcome.message(), c.text);
        // Only the unknown extension counts as an unsupported type; the other four are 7z names
        // that fail to open.
        EXPECT_EQ(outcome.unsupportedType, std::string(c.archive) == "notes.xyz");
        EXPECT_FALSE(outcome.anythingUnpacked());
        // Nothing, not even the archive's folder, may be created in out.
        EXPECT_EQ(snapshot(out()), Tree{});
    }
}

// RAR archives written here (no packaged tool makes them): a RAR5 file with
// one item, stored or compressed. This machine's library has the RAR format
// but not its codec.
std::string rar5(const std::string& payload, unsigned method) {
    // Unsigned number in 7-bit groups, lowest first, with the high bit set while more follow: 300
    // becomes 0xAC 0x02.
    auto vint = [](std::uint64_t n) {
        std::string s;
        do {
            unsigned char b = n & 0x7F;
            n >>= 7;
            s += char(n ? b | 0x80 : b);
        } while (n);
        return s;
    };
    // Little-endian 32-bit value.
    auto le32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    // Each header is its size as a vint followed by the body, preceded by the CRC-32 of both.
    auto header = [&](const std::string& body) {
        const std::string data = vint(body.size()) + body;
        return le32(std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())))) + data;
    };
    const std::string name = "inside.txt";
    const auto dataCrc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(payload.data()), uInt(payload.size())));
    std::string out = std::string("Rar!\x1a\x07\x01\x00", 8);
    out += header(vint(1) + vint(0) + vint(0));  // main header
    // The header carries the payload size twice and the payload's CRC-32; the method is shifted
    // left by 7, and the payload follows the header unchanged.
    out += header(vint(2) + vint(2) + vint(payload.size()) + vint(0x0004) + vint(payload.size()) + vint(0x20) +
                  le32(dataCrc) + vint(method << 7) + vint(0) + vint(name.size()) + name) +
           payload;
    out += header(vint(5) + vint(0) + vint(0));  // end of archive
    return out;
}

TEST_F(UnpackSafety, MissingRarCodecIsNamed) {
    const std::string payload(100, 'r');
    // A stored item needs no codec, so it unpacks through the format alone.
    UnpackReport stored = unpack(tmp.write("stored.rar", rar5(payload, 0)));
    EXPECT_TRUE(stored.ok());
    EXPECT_EQ(testsupport::TempDir::read(tmp.file("out/stored/inside.txt")), payload);

    UnpackReport packed = unpack(tmp.write("packed.rar", rar5(payload, 3)));
    EXPECT_EQ(failedNames(packed), std::vector<std::string>{"inside.txt"});
    EXPECT_EQ(reasonFor(packed, "inside.txt"),
              "unsupported compression method: this machine's 7-Zip library has no RAR codec");
    // The failed item leaves no file in the packed folder.
    EXPECT_EQ(snapshot(out() + "/packed"), Tree{});
}

TEST_F(UnpackSafety, CancelKeepsFinishedItemsAndRemovesTheOneInProgress) {
    REQUIRE_PEER("7z");
    // Three million-byte text files, so the progress callback runs while the second file is being
    // written.
    for (int i = 1; i <= 3; ++i) tmp.write("src/f" + std::to_string(i) + ".txt", text(i, 1000000));
    make({"7z", "a", "-bd", "-mx=1", "../big.7z", "f1.txt", "f2.txt", "f3.txt"}, tmp.file("src"));
    // Cancel once the first file is in place and the second is being written.
    const std::string dest = out() + "/big";
    bool sawSecondInProgress = false;
    // The cancel comes only once f1.txt exists and a temporary file shows a later item under way.
    job.onProgress = [&](std::uint64_t, std::uint64_t) {
        struct stat st{};
        if (::stat((dest + "/f1.txt").c_str(), &st) != 0) return;
        if (testsupport::entriesStartingWith(dest, ".orvo-unpack-").empty()) return;
        sawSecondInProgress = true;
        job.cancel();
    };
    EXPECT_TRUE(runUnpack(tmp.file("big.7z")).cancelled);
    EXPECT_TRUE(sawSecondInProgress);
    const Tree got = snapshot(dest);
    // The in-progress temporary file is removed, and only the finished f1.txt stays, whole.
    EXPECT_FALSE(anyTemporaryFile(got));
    EXPECT_EQ(got, (Tree{{"f1.txt", fileEntry(text(1, 1000000))}}));
}

TEST_F(UnpackSafety, SecondUnpackIsRefusedWhileOneRuns) {
    REQUIRE_PEER("7z");
    makeSource();
    make({"7z", "a", "-bd", "-pword", "../locked.7z", "."}, tmp.file("src"));
    base::posixio::makePath(out());

    // As the window runs it: on a worker, the question and the end on the owner's thread (this one).
    base::QueuedPoster owner;
    // The worker runs the job while owner queues work for this thread, which runs it only inside
    // runUntil.
    base::WorkerJob worker(owner, &prompts);
    prompts.script(std::optional<std::string>("word"));
    std::optional<orvo::archive::UnpackOutcome> outcome;
    std::thread::id endedOn;
    worker.start(orvo::archive::unpackJob(request(tmp.file("locked.7z")), [&](const orvo::archive::UnpackOutcome& o) {
        outcome = o;
        endedOn = std::this_thread::get_id();
    }));
    // The first waits for its password, which only this thread can answer.
    EXPECT_TRUE(worker.running());
    EXPECT_THROW(worker.start([](base::JobContext&) {}), std::logic_error) << "a second unpack while the first runs";
    // Pumps this thread for up to 60 seconds; the question, the answer and the end callback all
    // run here.
    ASSERT_TRUE(owner.runUntil([&] { return !worker.running(); }, std::chrono::seconds(60)));
    ASSERT_TRUE(outcome && outcome->report);
    EXPECT_TRUE(outcome->report->ok());
    // The end callback ran on the owner's thread, not the worker's.
    EXPECT_EQ(endedOn, std::this_thread::get_id());
    EXPECT_EQ(passwordQuestions(), 1u);
}

TEST_F(UnpackSafety, CancelWhileThePasswordIsAskedEndsCleanly) {
    REQUIRE_PEER("7z");
    makeSource();
    // -mhe=on makes the password necessary to open the archive, so the question comes before any
    // item.
    make({"7z", "a", "-bd", "-pword", "-mhe=on", "../locked.7z", "."}, tmp.file("src"));
    base::posixio::makePath(out());
    base::QueuedPoster owner;
    base::WorkerJob worker(owner, &prompts);
    // The question may reach this thread before the cancel does; the answer then comes too late.
    prompts.script(std::optional<std::string>("word"));
    std::optional<orvo::archive::UnpackOutcome> outcome;
    worker.start(orvo::archive::unpackJob(request(tmp.file("locked.7z")),
                                          [&](const orvo::archive::UnpackOutcome& o) { outcome = o; }));
    // The runner ends the open question by throwing through the password
    // source, which must turn it into the library's "aborted".
    worker.cancel();
    ASSERT_TRUE(owner.runUntil([&] { return !worker.running(); }, std::chrono::seconds(60)));
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->cancelled);
    // A cancelled open leaves out empty, with no folder for the archive.
    EXPECT_EQ(snapshot(out()), Tree{});
}

}  // namespace
