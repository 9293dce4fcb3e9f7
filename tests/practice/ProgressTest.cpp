// Progress per topic across restarts and damaged stores, and how a session counts tries.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "frontend/store/FileStoreBackend.h"
#include "numeric/RedondearNumero.h"
#include "practice/Evaluate.h"
#include "practice/Generator.h"
#include "practice/Session.h"

namespace cargas::practice {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder path of its own and a list that collects the lines Progress reports. The
// tests put figures into a store, through a Progress or directly, then read the counts per topic
// from a Progress built on that store. The session test drives check, next, showSolution and
// loadCode and watches the counts change in the Progress it handed over. Build the backend first,
// then the Progress, then the Session, since each is passed to the next.
class PracticeProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cargas-practice-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a folder left by a run that was killed is cleared first;
    // nothing happens when there is none.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::vector<std::string> reports;
  Progress::Report report = [this](const std::string& line) { reports.push_back(line); };
};

// Reads the problem the session holds at the moment of the call, so it has to be called again
// after next().
std::string right(const Session& s) { return numeric::redondear_numero(evaluate(s.problem())); }
// Half as much again as the answer, so 4 becomes 6; it needs an answer other than 0, which would
// stay 0.
std::string wrong(const Session& s) { return numeric::redondear_numero(evaluate(s.problem()) * 1.5); }

TEST_F(PracticeProgress, SurvivesARestartOnTheSameDataFolder) {
  {
    // The block stands for the first run: session, progress and backend are gone before a second
    // backend opens the folder, so the counts below come from what was stored.
    frontend::FileStoreBackend files(dir.string());
    Progress progress(files, report);
    Session session(progress);
    session.chooseTopic(Topic::Potential);
    session.check(right(session));
    // A new problem of the same topic, which is why Potential ends at two tried and one right.
    session.next();
    session.check(wrong(session));
    session.chooseTopic(Topic::Units);
    session.showSolution();
  }
  frontend::FileStoreBackend files(dir.string());
  const Progress again(files, report);
  EXPECT_EQ(again.of(Topic::Potential).tried, 2);
  EXPECT_EQ(again.of(Topic::Potential).firstTry, 1);
  EXPECT_EQ(again.of(Topic::Units).tried, 1);
  EXPECT_EQ(again.of(Topic::Units).firstTry, 0);
  EXPECT_EQ(again.of(Topic::Force).tried, 0);
  // Neither the first start, with nothing stored yet, nor the second may report a line.
  EXPECT_TRUE(reports.empty());
}

TEST_F(PracticeProgress, AGarbledStoreReadsAsNoProgress) {
  frontend::FileStoreBackend files(dir.string());
  {
    // Leaves a true count of 1 for Field, so a 0 below cannot be a figure that survived the
    // overwriting.
    Progress progress(files, report);
    progress.record(Topic::Field, true);
  }
  const std::string path = files.pathFor(kProgressStore);
  // The first row holds a key the reader looks for, so a lenient reading would give 3. The binary
  // row needs its length of 3, because as a plain C string it would end at its leading zero byte.
  const std::pair<const char*, std::string> rows[] = {
      {"not a store", "field.tried=3\n"},
      {"binary", std::string("\0\xff\x01", 3)},
      {"empty", ""},
  };
  for (const auto& [label, bytes] : rows) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before Progress reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const Progress p(files, report);
    EXPECT_EQ(p.of(Topic::Field).tried, 0) << label;
  }
}

TEST_F(PracticeProgress, FiguresThatDoNotFitTogetherStartTheirTopicAgain) {
  rt::MemoryStoreBackend memory;
  // Each topic is judged by itself, so the bad pairs leave Force alone. 9999999999 does not fit a
  // 32-bit int, and "2x" starts with a digit but is no number.
  const std::map<std::string, std::string> stored = {
      {"force.tried", "5"},      {"force.first", "3"},  // kept
      {"field.tried", "2"},      {"field.first", "4"},  // more right than tried
      {"potential.tried", "-1"}, {"potential.first", "0"}, {"energy.tried", "9999999999"},
      {"energy.first", "1"},     {"vectors.tried", "7"},  // half missing
      {"units.tried", "2x"},     {"units.first", "1"},
  };
  // Encoding makes a well-formed store, so only the figures in it can be at fault.
  memory.data[kProgressStore] = rt::KeyValueStore::encode(stored);
  const Progress p(memory, report);
  EXPECT_EQ(p.of(Topic::Force).tried, 5);
  EXPECT_EQ(p.of(Topic::Force).firstTry, 3);
  for (Topic t : {Topic::Field, Topic::Potential, Topic::EnergyWork, Topic::Vectors, Topic::Units})
    EXPECT_EQ(p.of(t).tried, 0) << topicName(t);
}

TEST_F(PracticeProgress, AFailedWriteKeepsTheRunsFiguresAndSaysSo) {
  // Reads as a store with nothing in it and refuses each write.
  struct Failing : rt::StoreBackend {
    std::optional<std::string> read(const std::string&) override { return std::nullopt; }
    bool write(const std::string&, const std::string&) override { return false; }
  } failing;
  Progress progress(failing, report);
  EXPECT_FALSE(progress.record(Topic::Vectors, true));
  EXPECT_EQ(progress.of(Topic::Vectors).tried, 1);
  EXPECT_EQ(progress.of(Topic::Vectors).firstTry, 1);
  // Stops the test before reports[0] is read from an empty list; it also shows that the empty read
  // added no line.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("could not be stored"), std::string::npos);
  // False tells of the failed write, yet the figures in memory go back to 0.
  EXPECT_FALSE(progress.reset());
  EXPECT_EQ(progress.of(Topic::Vectors).tried, 0);
}

TEST_F(PracticeProgress, ASessionCountsEachProblemOnceAtItsFirstTry) {
  rt::MemoryStoreBackend memory;
  Progress progress(memory, report);
  Session s(progress);
  s.start(codeOf(Kind::EnergyPair, 3));

  // Nothing typed, or no number: a message and no try.
  EXPECT_EQ(s.check("").verdict, Verdict::Empty);
  EXPECT_EQ(s.check("--").verdict, Verdict::Unreadable);
  EXPECT_EQ(s.tries(), 0);
  EXPECT_EQ(progress.of(Topic::EnergyWork).tried, 0);

  // Wrong once: counted as tried, not right; the solution waits for a second wrong try.
  EXPECT_EQ(s.check(wrong(s)).verdict, Verdict::NotYet);
  EXPECT_FALSE(s.solutionShown());
  EXPECT_EQ(progress.of(Topic::EnergyWork).tried, 1);
  EXPECT_EQ(s.check(wrong(s)).verdict, Verdict::NotYet);
  // The second wrong try shows the solution without a call to showSolution.
  EXPECT_TRUE(s.solutionShown());
  EXPECT_FALSE(s.solved());
  // Right after the solution showed: judged, counted no more.
  EXPECT_EQ(s.check(right(s)).verdict, Verdict::Right);
  EXPECT_EQ(progress.of(Topic::EnergyWork).tried, 1);
  EXPECT_EQ(progress.of(Topic::EnergyWork).firstTry, 0);

  // Right at once: solved, solution shown, counted right on the first try.
  s.next();
  EXPECT_EQ(s.check(right(s)).verdict, Verdict::Right);
  EXPECT_TRUE(s.solved());
  EXPECT_TRUE(s.solutionShown());
  EXPECT_EQ(progress.of(Topic::EnergyWork).tried, 2);
  EXPECT_EQ(progress.of(Topic::EnergyWork).firstTry, 1);

  // The solution asked for before any try counts as tried; asking again counts nothing.
  s.next();
  s.showSolution();
  s.showSolution();
  // Three problems so far: one wrong at first, one right at once, one only shown.
  EXPECT_EQ(progress.of(Topic::EnergyWork).tried, 3);
  EXPECT_EQ(progress.of(Topic::EnergyWork).firstTry, 1);

  // A code that names no problem changes nothing.
  const int before = s.problem().code;
  EXPECT_FALSE(s.loadCode("999999"));
  EXPECT_EQ(s.problem().code, before);
  EXPECT_TRUE(s.loadCode("110042"));
  EXPECT_EQ(s.problem().code, 110042);
  EXPECT_EQ(s.tries(), 0);
}

}  // namespace
}  // namespace cargas::practice
