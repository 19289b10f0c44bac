#pragma once
#include <QByteArray>
#include <QString>

#include "platform/report/report_template.h"

// Reading report templates. A template is a UTF-8 XML file:
//
//   <report format="tb-report" version="1">
//     <page size="A4" orientation="portrait" left-margin="10" top-margin="10"
//           right-margin="10" bottom-margin="10"/>
//     <variable name="total" value="[v_sum] * 2"/>
//     <band kind="master-data" name="Data" height="20" stretch="1" dataset="ds_main">
//       <text name="Memo1" x="0" y="0" width="200" height="20" font="DejaVu Sans"
//             font-size="10" font-style="bold" color="#000000" align="left"
//             valign="top" wrap="1" stretch="1" frame="left top right bottom"
//             frame-width="1" frame-color="#000000" fill="#ffffff"
//             number-format="#,##0.00" date-format="dd.mm.yyyy">
//         <line>Остатки на [$date_1]</line>
//       </text>
//       <picture name="Logo" x="0" y="0" width="100" height="50" stretch="1"
//                centre="1" aspect="1"><line>DIAGRAMM_CURR</line><image>base64 PNG</image></picture>
//       <shape name="Line1" kind="line" x="0" y="19" width="200" height="0"
//              pen-width="1" pen-color="#000000"/>
//     </band>
//   </report>
//
// Page sizes: A3, A4, A5, B5, Letter, Legal, "custom" (with width and height in
// millimetres) or "printer" (the selected printer's paper). Band kinds:
// report-title, page-header, column-header, master-data, detail-data,
// master-footer, page-footer, report-summary. Geometry of bands and objects is
// in pixels at 96 dpi. Anything else - another format, unknown elements or
// attributes, bad values - is refused with the "invalid template" error
// naming the file.
namespace tb::report {

// Reads the template file; raises tb::e_error when it cannot be read or is
// not a valid template.
Template loadTemplate(const QString& path);

// Parses template text; path only names the template in errors.
Template parseTemplate(const QByteArray& data, const QString& path);

}  // namespace tb::report
