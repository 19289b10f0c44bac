#pragma once
#include <string>

// The exchange-rate service: the central bank's daily feed (an XML answer
// read as text) fetched over HTTPS (or HTTP, as the site says) into
// "courses.txt" of the private temporary folder, and turned into rate lines (shell/rate_line.h):
// one currency against the rouble as published, or a cross rate of two
// others. Errors are raised with their Russian texts (e_error).
namespace tb {

// The feed's address without path: the build's TB_COURSE_SITE unless
// set_course_site changed it (tests point it at their own server).
const std::string& course_site();
void set_course_site(const std::string& site);

// The feed's address for the date text ("dd.mm.yyyy"):
// site + "/scripts/XML_daily.asp?date_req=dd/mm/yyyy".
std::string course_request_url(const std::string& date_text);
// The progress caption of the download for the date text (time dropped).
std::string course_progress_caption(const std::string& date_text);
// The temporary folder + "courses.txt".
std::string course_file_path();

// Equal codes (case ignored) or a CourseServer that is no listed rate
// server raise their texts.
void CheckCoursePair(const std::string& from, const std::string& to);

// Connects as the settings say, downloads the day's feed into the file when
// CourseServer is "cbr" and hangs up when RasHandUp is "1". True only when
// the feed was downloaded; a failed download raises its last error text.
bool LoadCourseFile(const std::string& date_text, const std::string& file);
// The download alone, through the settings' proxy, under the progress
// window. The file's old entry is removed first; a failed transfer leaves
// no file.
bool DownloadCourseFile(const std::string& date_text, const std::string& file);

// The line of one currency of the feed file. A currency missing from the
// feed raises "Нет информации о курсе ..."; a nominal that is no whole
// number above 0 or a value that is no finite number above 0 raises
// "Получены неверные данные о курсе валюты ...".
void ReadCourseLine(const std::string& file, const std::string& code, std::string& line);
// The line of the pair: from "RUB" or to "RUB" the other currency's line;
// otherwise the cross line, the price of `to` counted in `from`, for the
// smallest nominal of 1, 10, ... 10000 that makes it 1 or more.
void CalcCourseLine(const std::string& file, const std::string& from, const std::string& to,
                    std::string& line);

// The pair's line for the date, downloaded at once; the file is deleted
// afterwards, also when an error passes. Empty when nothing was downloaded.
void RequestCourse(const std::string& from, const std::string& to, const std::string& date_text,
                   std::string& line);

}  // namespace tb
