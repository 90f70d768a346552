interface BuildSettings {
  /** The service's web origin: no path and no trailing slash. */
  serviceOrigin: string;
  /** An image address with the placeholders `{host}` and `{size}`. */
  faviconService: string;
}

declare const __BUILD_SETTINGS__: BuildSettings;

export const buildSettings: Readonly<BuildSettings> = __BUILD_SETTINGS__;
