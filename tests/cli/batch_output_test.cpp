#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "batch_output.h"
#include "result_json.h"
#include "../engine/engine_fixture.h"

namespace plenwick::testing {
namespace {

class BatchOutputTest : public ::testing::Test, public EngineTest {};

// A document's JSON line without the keys that name the engine and the list position.
std::string JsonWithout(const std::string& line) {
  nlohmann::json json = nlohmann::json::parse(line);
  json.erase("engine");
  json.erase("index");
  return json.dump();
}

TEST_F(BatchOutputTest, JsonLinesCarryCountsStatusAndError) {
  const std::string a = Document("a.docx");
  const std::string b = Document("b\"quoted\".docx");
  host.rows = {{a}, {b}};
  host.AddTask(engine::tkWordCount);
  word.Script("Word.ActiveDocument ComputeStatistics(0)", int32_t{12});
  word.FailAt("Word.ActiveDocument call SaveAs", "Disk full.", 2);
  engine.Run();

  const auto& documents = engine.Results().documents;
  ASSERT_EQ(documents.size(), 2u);
  EXPECT_EQ(JsonWithout(cli::ResultJson(documents[0], 0)),
            "{\"changes\":[null],\"error\":null,\"letters\":null,\"path\":\"" + a +
                "\",\"status\":\"ok\",\"words\":12}");
  EXPECT_EQ(JsonWithout(cli::ResultJson(documents[1], 1)),
            "{\"changes\":[null],\"error\":\"Disk full.\",\"letters\":null,\"path\":\"" +
                b.substr(0, b.find('"')) + "\\\"quoted\\\".docx\",\"status\":\"failed\",\"words\":12}");
}

TEST_F(BatchOutputTest, ChangesPerTaskAndAPreviewsTotals) {
  const std::string a = Document("a.docx");
  const std::string b = Document("b.docx");
  host.rows = {{a}, {b}};
  host.password = "pw";
  host.AddTask(engine::tkReplaceText);
  host.AddTask(engine::tkLetterCount);
  host.AddTask(engine::tkRemoveHighlighting);
  int executes = 0;
  word.onCall = [&](const std::string& line) {
    if (line.find("call Execute") != std::string::npos) {
      ++executes;
      word.Script("Word.Selection.Find Execute", int32_t{executes == 1 ? 2 : 0});
    }
    if (line.find("HasPassword") != std::string::npos) {
      word.Script("Word.ActiveDocument HasPassword", automation::Variant::Boolean(executes > 0));
    }
  };
  engine.SetPreview(true);
  engine.Run();

  std::ostringstream out;
  for (const auto& document : engine.Results().documents) {
    out << JsonWithout(cli::ResultJson(document, 0)) << '\n';
  }
  cli::WritePreviewJsonTotals(engine, out);
  const std::string text = out.str();
  // The letter count ran and counted 0: 0, not null (not counted).
  EXPECT_NE(text.find("\"changes\":[2,null,0],\"error\":null,\"letters\":0,\"path\":\"" + a),
            std::string::npos) << text;
  EXPECT_NE(text.find("\"changes\":[0,null,0],\"error\":null,\"letters\":0,\"path\":\"" + b),
            std::string::npos) << text;
  EXPECT_EQ(text.substr(text.rfind('{')),
            "{\"changes\":[2,null,0],\"newly_protected\":[\"" + a + "\"],\"preview\":true}\n");
  EXPECT_EQ(cli::ProtectionSummary(engine), "1 document would be newly protected with the password");
}

TEST(ReportDate, MidnightShowsTheDateAlone) {
  std::tm midnight{};
  midnight.tm_year = 109;
  midnight.tm_mon = 2;
  midnight.tm_mday = 17;
  midnight.tm_isdst = -1;
  std::tm afternoon = midnight;
  afternoon.tm_hour = 14;
  afternoon.tm_min = 3;
  afternoon.tm_sec = 27;
  const std::string date = cli::ReportDateText(std::mktime(&midnight));
  const std::string dateTime = cli::ReportDateText(std::mktime(&afternoon));
  EXPECT_EQ(dateTime.rfind(date + " ", 0), 0u) << dateTime;
  EXPECT_NE(dateTime.find("14:03:27"), std::string::npos) << dateTime;
}

}  // namespace
}  // namespace plenwick::testing
