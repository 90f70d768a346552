/** The records that cross the bridge. */

export type WindowLabel = "main" | "capture-float";

export interface RecordingState {
  is_recording: boolean;
  is_paused: boolean;
  event_count: number;
}

export interface CaptureEvent {
  id: string;
  kind: "CLICK" | "INPUT" | "KEYPRESS";
  position: { x: number; y: number };
  viewport: { width: number; height: number };
  device_pixel_ratio: number;
  timestamp: number;
  screenshot?: string;
  description?: string;
  input_value?: string;
  element?: { role?: string; label: string };
}

/** A click whose screenshot failed names its event, whose step the pages show already. */
export interface CaptureFailure {
  message: string;
  id: string;
}

export interface PermissionStatus {
  platform: string;
  screen_recording: boolean;
  microphone: string;
  accessibility: boolean;
}

export interface AuthState {
  authenticated: boolean;
  user_email: string | null;
  /** Why this sign-in will be gone at the next start: it could not be saved. */
  unsaved_reason?: string | null;
}

export interface ProxyRequest {
  method: string;
  path: string;
  query: string | null;
  contentType: string | null;
  bodyBase64: string | null;
}

export interface ProxyResponse {
  status: number;
  content_type: string;
  body_base64: string;
}

export interface StepCountMessage {
  count: number;
  limited: number;
}

export type VoicePermission = "needed" | "denied" | "silent" | "unavailable";

export interface VoiceStatusMessage {
  listening: boolean;
  hearing: boolean;
  permission?: VoicePermission;
}

export interface VoiceLevelMessage {
  levels: number[];
}

/** An update that the shell holds under `id` until the page releases it. */
export interface UpdateOffer {
  id: number;
  current_version: string;
  version: string;
  date: string | null;
  notes: string | null;
}

export type UpdateProgress = { id: number } & (
  | { stage: "started"; content_length: number | null }
  | { stage: "progress"; chunk_length: number }
  | { stage: "finished" }
);
