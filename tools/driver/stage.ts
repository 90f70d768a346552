import { join } from "node:path";
import { type StandInService, startStandInService } from "../stand-in-service/server";
import { Browser } from "./browser";
import { enterProfile } from "./profile";
import { Program } from "./program";
import { SERVICE_PORT } from "./user";

export interface Stage {
  program: Program;
  browser: Browser;
  service: StandInService;
  /** Where the service keeps its guides and screenshots. */
  serviceFolder: string;
}

/** Sets up the service, the program and a profile in `folder`, and stops them after the show. */
export async function withStage(
  folder: string,
  show: (stage: Stage) => Promise<void>,
  /** Where the executable was built, if not in the usual place. */
  builtIn?: string,
) {
  const serviceFolder = join(folder, "service");
  const service = await startStandInService({ port: SERVICE_PORT, folder: serviceFolder });
  const profile = join(folder, "profile");
  enterProfile(profile);
  const browser = await Browser.install(profile);
  const program = new Program({
    folder: join(folder, "program"),
    logFile: join(folder, "application.log"),
    builtIn,
  });
  try {
    await show({ program, browser, service, serviceFolder });
  } finally {
    await program.kill();
    await service.close();
  }
}
