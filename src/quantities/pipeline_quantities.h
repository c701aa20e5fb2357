// The earthwork of the pipeline works drawn on a page: the sums over every manhole,
// hand-hole and duct-trench head of excavation, road surface to break, surplus soil and
// encasement concrete, a trench weighted by the length its span text gives (its catalogue
// quantities are per 100 m), and the report text written onto the page. The surplus soil of a
// trench is its duct bank and its concrete foundation, which both displace soil; backfill is
// what was dug less the surplus, so the sums agree with the templates' own quota entries.
//
// Taking off reads the page and changes nothing: which templates were counted is returned
// for the view to highlight.
#pragma once

#include "common/element_record.h"

#include <QString>

#include <vector>

struct PipelineSums {
    double excavation = 0, surplusSoil = 0, roadSurface = 0, concrete = 0;
};

struct CountedTemplate {
    int head = 0, lastMember = 0;   // page indexes: the head and its last member
};

struct PipelineTakeOff {
    PipelineSums sums;
    std::vector<CountedTemplate> counted;
    bool found() const { return !counted.empty(); }
};

// The factor of a trench's span text: its leading number / 100, or, with a capital "X" in it,
// the leading number times the number after the first "X", / 100 ("2X50" gives 1).
double SpanTextFactor(const QString& spanText);
// The factor of the trench whose head is at index: from the first span text among its
// members; 0 when it has none.
double TrenchFactor(const ElementList& page, int head, int count);

PipelineTakeOff TakeOffPipelineQuantities(const ElementList& page, int count);

// "挖土方: 16" CR LF "破路面: 3" CR LF ... "包封砼用量: 1" CR LF, each sum rounded by adding 0.5
// and taking the whole part; backfill is the whole part of the plain difference.
QString PipelineReportText(const PipelineSums& sums);
// The question shown before the report is written: the report, then how to answer.
QString PipelineQuestionText(const QString& report);
inline const QString kPipelineQuestionTitle = QStringLiteral("检查选择数据!");
inline const QString kNoPipelineTemplates = QStringLiteral("没有管道工程模板！");
