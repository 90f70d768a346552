import deCommon from "./tables/de/common.json";
import deDashboard from "./tables/de/dashboard.json";
import deExtension from "./tables/de/extension.json";
import dePublic from "./tables/de/public.json";
import enCommon from "./tables/en/common.json";
import enDashboard from "./tables/en/dashboard.json";
import enExtension from "./tables/en/extension.json";
import enPublic from "./tables/en/public.json";

export const translationTables = {
  en: { common: enCommon, dashboard: enDashboard, public: enPublic, extension: enExtension },
  de: { common: deCommon, dashboard: deDashboard, public: dePublic, extension: deExtension },
};
